#pragma once

// Shared helpers for the QtTest suites: inline templates and tolerant
// comparisons of floating-point geometry.

#include "VelDisciplineItem.h"
#include "VelVectorium.h"

#include <QDomDocument>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTest>

#include <cmath>
#include <memory>

namespace testutil {

// Parses a template collection; fails the calling test on malformed XML.
inline QDomElement parseCollection(const QString& xml, QDomDocument& document)
{
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, &error, &line, &column))
        qWarning("template does not parse: %s at %d:%d", qPrintable(error), line, column);
    return document.documentElement();
}

// Wraps the content of one type entry into a collection with that type.
inline QString collectionOf(const QString& type, const QString& content)
{
    return QStringLiteral("<collection><entry id=\"%1\">%2</entry></collection>").arg(type, content);
}

// An item of `type` made from `xml`; the document stays alive with it.
struct TestItem
{
    QDomDocument document;
    std::unique_ptr<VelDisciplineItem> item;

    TestItem(const QString& xml, const QString& type)
    {
        const QDomElement root = parseCollection(xml, document);
        item = std::make_unique<VelDisciplineItem>(root, type);
    }
    VelVectorium* engine() const { return item->getEngine(); }
};

// An item whose single type entry holds `content`.
inline std::unique_ptr<TestItem> makeItem(const QString& content, const QString& type = QStringLiteral("T"))
{
    return std::make_unique<TestItem>(collectionOf(type, content), type);
}

inline bool fuzzyEqual(double a, double b, double tolerance = 1e-4)
{
    return std::abs(a - b) <= tolerance * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

inline bool fuzzyEqual(const QPointF& a, const QPointF& b, double tolerance = 1e-4)
{
    return fuzzyEqual(a.x(), b.x(), tolerance) && fuzzyEqual(a.y(), b.y(), tolerance);
}

inline bool fuzzyEqual(const QRectF& a, const QRectF& b, double tolerance = 1e-4)
{
    return fuzzyEqual(a.topLeft(), b.topLeft(), tolerance) && fuzzyEqual(a.bottomRight(), b.bottomRight(), tolerance);
}

} // namespace testutil

#define VEL_COMPARE_POINT(actual, expected)                                                                            \
    do {                                                                                                               \
        const QPointF a_ = (actual);                                                                                   \
        const QPointF e_ = (expected);                                                                                 \
        if (!testutil::fuzzyEqual(a_, e_))                                                                             \
            QFAIL(qPrintable(QStringLiteral("point (%1, %2) differs from expected (%3, %4)")                           \
                                 .arg(a_.x(), 0, 'g', 9)                                                               \
                                 .arg(a_.y(), 0, 'g', 9)                                                               \
                                 .arg(e_.x(), 0, 'g', 9)                                                               \
                                 .arg(e_.y(), 0, 'g', 9)));                                                            \
    } while (false)
