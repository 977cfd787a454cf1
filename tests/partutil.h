#pragma once

// Helpers for the drawing-part suites: parts made straight from an inline
// SVG element (no engine, no item), and outlines written as text so that a
// table row can state the expected path.

#include <QDomDocument>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <memory>

namespace partutil {

// A part of class T made from `xml`; the document lives as long as the part.
template <typename T> struct Made
{
    QDomDocument document;
    std::unique_ptr<T> part;

    explicit Made(const QString& xml)
    {
        if (!document.setContent(xml))
            qWarning("element does not parse: %s", qPrintable(xml));
        part = std::make_unique<T>(nullptr, nullptr, document.documentElement());
    }
    T* operator->() const { return part.get(); }
    T* get() const { return part.get(); }
};

inline QString coordinate(double x, double y)
{
    // Adding 0 turns -0 into 0, which would otherwise print as "-0".
    return QStringLiteral("%1,%2").arg(x + 0.0, 0, 'g', 7).arg(y + 0.0, 0, 'g', 7);
}

// "M0,0 L10,0 C1,1 2,2 3,3": one word per move, line or curve.
inline QString outlineText(const QPainterPath& path)
{
    QStringList words;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            words << QLatin1Char('M') + coordinate(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            words << QLatin1Char('L') + coordinate(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            words << QLatin1Char('C') + coordinate(e.x, e.y);
            break;
        case QPainterPath::CurveToDataElement:
            words.last() += QLatin1Char(' ') + coordinate(e.x, e.y);
            break;
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace partutil
