// The basic shape parts: geometry read from attributes, outlines, named
// parameters, moves, and groups as the loader fills them.

#include "partutil.h"
#include "testutil.h"

#include "VelSVGPartCircle.h"
#include "VelSVGPartEllipse.h"
#include "VelSVGPartGroup.h"
#include "VelSVGPartPath.h"
#include "VelSVGPartPolygon.h"
#include "VelSVGPartPolyline.h"
#include "VelSVGPartRect.h"
#include "VelSVGPartSingleline.h"

#include <limits>

using partutil::outlineText;
using testutil::makeItem;

namespace {

// Any shape of the loader's vocabulary, made as the loader makes it.
std::unique_ptr<VelSVGPartElement> makeShape(const QString& xml, QDomDocument& document)
{
    // A parse failure only warns. The tag tests below then decide the result, and a tag that
    // matches none of them gives null.
    if (!document.setContent(xml))
        qWarning("element does not parse: %s", qPrintable(xml));
    // The element belongs to the caller's document, not to a local one, so the part made from it
    // does not depend on anything that ends with this function.
    const QDomElement element = document.documentElement();
    const QString tag = element.tagName();
    if (tag == QLatin1String("circle"))
        return std::make_unique<VelSVGPartCircle>(nullptr, nullptr, element);
    if (tag == QLatin1String("ellipse"))
        return std::make_unique<VelSVGPartEllipse>(nullptr, nullptr, element);
    if (tag == QLatin1String("rect"))
        return std::make_unique<VelSVGPartRect>(nullptr, nullptr, element);
    if (tag == QLatin1String("line"))
        return std::make_unique<VelSVGPartSingleline>(nullptr, nullptr, element);
    if (tag == QLatin1String("polyline"))
        return std::make_unique<VelSVGPartPolyline>(nullptr, nullptr, element);
    if (tag == QLatin1String("polygon"))
        return std::make_unique<VelSVGPartPolygon>(nullptr, nullptr, element);
    if (tag == QLatin1String("path"))
        return std::make_unique<VelSVGPartPath>(nullptr, nullptr, element);
    if (tag == QLatin1String("g"))
        return std::make_unique<VelSVGPartGroup>(nullptr, nullptr, element);
    // Shape hands this null on unchecked through its arrow operator, so a new tag needs a branch
    // above before a row can use it.
    return nullptr;
}

// Keeps a part together with the document it was read from, for tests that need only the base
// class interface. Each test function builds a fresh one per row, so a change made by one row
// cannot reach the next.
struct Shape
{
    // Must stay declared before part: members are built in declaration order, and makeShape fills
    // this document while part is being initialised. Destruction runs the other way, so the part
    // goes before its document.
    QDomDocument document;
    std::unique_ptr<VelSVGPartElement> part;
    explicit Shape(const QString& xml) : part(makeShape(xml, document)) {}
    // Constness stops at the holder. A const Shape still gives a mutable part, which is how the
    // tests can call setParameters, transform and editPosTran on it.
    VelSVGPartElement* operator->() const { return part.get(); }
};

// Packs the argument that setParameters takes for PointIndex: which point to change, and its new
// position. Both are variants so that rows can pass an index as text or a value that has to be
// refused.
QMap<QString, QVariant> pointIndexMap(const QVariant& index, const QVariant& value)
{
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("index"), index);
    map.insert(QStringLiteral("value1"), value);
    return map;
}

// The second gap is two blanks wide on purpose. Splitting at single blanks yields an empty piece
// there, which must not become a point: three points are expected, not four.
const QString threePairs = QStringLiteral("0,0 10,0  10,5");

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot of the same
// name without the ending runs once for each row. Renaming one of a pair breaks the link. The
// slots without a partner run once.
class tst_Parts : public QObject
{
    Q_OBJECT

private slots:
    void lineOutlines_data();
    void lineOutlines();
    void areaOutlines_data();
    void areaOutlines();
    void outlineIgnoresMatrix_data();
    void outlineIgnoresMatrix();
    void buildReplacesPath();
    void objectNames_data();
    void objectNames();
    void getParameters_data();
    void getParameters();
    void centreAndRadius_data();
    void centreAndRadius();
    void pointIndex_data();
    void pointIndex();
    void editPosTran_data();
    void editPosTran();
    void groups();
};

void tst_Parts::lineOutlines_data()
{
    // Column names and types must match the QFETCH lines of the test function, which looks them up
    // by name at run time.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("outline");

    QTest::newRow("line") << R"(<line x1="1" y1="2" x2="3" y2="4"/>)"
                          << "M1,2 L3,4";
    // Qt drops a line to the point where the path already is.
    QTest::newRow("line without attributes") << "<line/>"
                                             << "M0,0";
    QTest::newRow("polyline, doubled blank skipped")
        << QStringLiteral(R"(<polyline points="%1"/>)").arg(threePairs) << "M0,0 L10,0 L10,5";
    // The closing edge is expected as an ordinary fourth element, L0,0, so three points give one
    // move and three lines.
    QTest::newRow("polygon closes by a segment to the first point")
        << QStringLiteral(R"(<polygon points="%1"/>)").arg(threePairs) << "M0,0 L10,0 L10,5 L0,0";
    // One point makes no segment, so not even the move to 3,4 may be left in the outline.
    QTest::newRow("polyline of one point is empty") << R"(<polyline points="3,4"/>)"
                                                    << "";
    QTest::newRow("polygon of one point is empty") << R"(<polygon points="3,4"/>)"
                                                   << "";
    QTest::newRow("polyline without points is empty") << "<polyline/>"
                                                      << "";
    // The pieces are "1,1", "7" and "2,2". The middle one is dropped whole and the line joins its
    // neighbours, rather than passing through a point with a 0 in it.
    QTest::newRow("piece without a comma skipped") << R"(<polyline points="1,1 7 2,2"/>)"
                                                   << "M1,1 L2,2";
    QTest::newRow("third number of a piece ignored") << R"(<polyline points="1,1,9 2,2"/>)"
                                                     << "M1,1 L2,2";
    // The blank splits this into "5," and ",6". Each has a comma, so each counts as a point, and
    // the missing half reads 0: 5,0 and 0,6.
    QTest::newRow("empty numbers read 0") << R"(<polyline points="5, ,6"/>)"
                                          << "M5,0 L0,6";
    // Only blanks separate pieces, so the first piece runs up to "3,3". Cut at commas it gives
    // "1", then "1", tab, "2", then "2": the second is no number and reads 0, the third is
    // ignored. The tab is written as a character reference because XML turns a literal tab in an
    // attribute into a blank.
    QTest::newRow("tab inside a number reads 0") << R"(<polyline points="1,1&#9;2,2 3,3"/>)"
                                                 << "M1,0 L3,3";
    // Qt's text to double conversion accepts both words as numbers, so a check for failed
    // conversion alone would let them into the path.
    QTest::newRow("nan and inf read 0") << R"(<polyline points="nan,1 2,inf"/>)"
                                        << "M0,1 L2,0";
}

void tst_Parts::lineOutlines()
{
    QFETCH(QString, xml);
    QFETCH(QString, outline);

    const Shape shape(xml);
    QPainterPath* built = shape->buildProcess(QMatrix());
    // Also covers the rows with an empty outline: a shape with nothing to draw still returns a
    // path, not null.
    QVERIFY(built);
    QCOMPARE(outlineText(*built), outline);
    QCOMPARE(built->fillRule(), Qt::OddEvenFill);
}

// These outlines are compared by bounding rectangle, not by text as the line shapes are. A null
// rectangle marks a row whose outline must be empty.
void tst_Parts::areaOutlines_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QRectF>("bounds");

    // Centre 10,20 and radius 5 put the left edge at 5 and the top at 15, with both sides 10 long.
    QTest::newRow("circle") << R"(<circle cx="10" cy="20" r="5"/>)" << QRectF(5, 15, 10, 10);
    // Qt adds nothing for an ellipse of zero size: the outline is empty.
    QTest::newRow("circle without r is empty") << R"(<circle cx="3" cy="4"/>)" << QRectF();
    QTest::newRow("circle without centre is at the origin") << R"(<circle r="2"/>)" << QRectF(-2, -2, 4, 4);
    // The unit makes the whole value unreadable. It counts as radius 0, not 2, so the outline is
    // as empty as with no r at all.
    QTest::newRow("circle with unreadable r") << R"(<circle cx="1" cy="1" r="2px"/>)" << QRectF();
    QTest::newRow("ellipse") << R"(<ellipse cx="10" cy="10" rx="4" ry="2"/>)" << QRectF(6, 8, 8, 4);
    QTest::newRow("rect") << R"(<rect x="1" y="2" width="30" height="40"/>)" << QRectF(1, 2, 30, 40);
    // Only the infinite width falls back to 0; position and height are kept. The rectangle is flat
    // but still in the path, so this row is not an empty one.
    QTest::newRow("rect with infinite width") << R"(<rect x="1" y="2" width="inf" height="4"/>)" << QRectF(1, 2, 0, 4);
}

void tst_Parts::areaOutlines()
{
    QFETCH(QString, xml);
    QFETCH(QRectF, bounds);

    const Shape shape(xml);
    QPainterPath* built = shape->buildProcess(QMatrix());
    QVERIFY(built);
    // isNull holds only when width and height are both 0. QRectF::isEmpty would also hold for the
    // 0 by 4 rectangle, whose path does have elements, and that row would fail.
    QCOMPARE(built->isEmpty(), bounds.isNull());
    QVERIFY2(testutil::fuzzyEqual(built->boundingRect(), bounds), qPrintable(QStringLiteral("bounds %1,%2 %3x%4")
                                                                                 .arg(built->boundingRect().x())
                                                                                 .arg(built->boundingRect().y())
                                                                                 .arg(built->boundingRect().width())
                                                                                 .arg(built->boundingRect().height())));
    QCOMPARE(built->fillRule(), Qt::OddEvenFill);
}

void tst_Parts::outlineIgnoresMatrix_data()
{
    QTest::addColumn<QString>("xml");

    // Every shape here lies so that a turn about the origin would change its numbers; a circle
    // centred on the origin would prove much less.
    QTest::newRow("circle") << R"(<circle cx="10" cy="20" r="5"/>)";
    QTest::newRow("ellipse") << R"(<ellipse cx="10" cy="10" rx="4" ry="2"/>)";
    QTest::newRow("rect") << R"(<rect x="1" y="2" width="30" height="40"/>)";
    QTest::newRow("line") << R"(<line x1="1" y1="2" x2="3" y2="4"/>)";
    QTest::newRow("polyline") << QStringLiteral(R"(<polyline points="%1"/>)").arg(threePairs);
    QTest::newRow("polygon") << QStringLiteral(R"(<polygon points="%1"/>)").arg(threePairs);
}

// The shapes build in template coordinates; mapping is the caller's.
void tst_Parts::outlineIgnoresMatrix()
{
    QFETCH(QString, xml);

    const Shape shape(xml);
    // Taken as text at once, because a later build replaces the part's path.
    const QString plain = outlineText(*shape->buildProcess(QMatrix()));
    QMatrix rotation;
    rotation.rotate(30);
    rotation.translate(5, 7);
    // First the matrix comes in as an argument only. The lines below then give it to the part
    // itself and build with what getMatrix returns, so neither route may leak into the outline.
    QCOMPARE(outlineText(*shape->buildProcess(rotation)), plain);
    shape->transform(rotation);
    QCOMPARE(outlineText(*shape->buildProcess(shape->getMatrix())), plain);
}

// The returned pointer is the part's own path, the same one getPath gives. first is not touched
// after the second build, so the test does not ask for the old path to stay alive.
void tst_Parts::buildReplacesPath()
{
    const Shape shape(QStringLiteral(R"(<line x1="0" y1="0" x2="1" y2="1"/>)"));
    QPainterPath* first = shape->buildProcess(QMatrix());
    QCOMPARE(first, shape->getPath());
    // Index 1 is the end point of the line, which moves from 1,1 to 3,4 while the start stays at
    // 0,0.
    shape->setParameters(QStringLiteral("PointIndex"), pointIndexMap(1, QPointF(3, 4)));
    QPainterPath* second = shape->buildProcess(QMatrix());
    QCOMPARE(second, shape->getPath());
    // A new outline from the points, not the old one with more added.
    QCOMPARE(outlineText(*second), QStringLiteral("M0,0 L3,4"));
}

void tst_Parts::objectNames_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");

    // Circle and path are the two shapes expected to carry an object name; for the others the name
    // must be empty. Code that finds parts by object name would notice a change here.
    QTest::newRow("circle") << "<circle/>"
                            << "VelSVGPartCircle";
    QTest::newRow("path") << "<path/>"
                          << "VelSVGPartPath";
    QTest::newRow("ellipse") << "<ellipse/>"
                             << "";
    QTest::newRow("rect") << "<rect/>"
                          << "";
    QTest::newRow("line") << "<line/>"
                          << "";
    QTest::newRow("polyline") << "<polyline/>"
                              << "";
    QTest::newRow("polygon") << "<polygon/>"
                             << "";
    QTest::newRow("group") << "<g/>"
                           << "";
}

void tst_Parts::objectNames()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);

    const Shape shape(xml);
    // Stops the row before the arrow operator would go through a null part.
    QVERIFY(shape.part);
    QCOMPARE(shape->objectName(), name);
}

void tst_Parts::getParameters_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected"); // invalid: no such parameter

    const QString circle = QStringLiteral(R"(<circle id="c" cx="1" cy="2" r="3"/>)");
    const QString polyline = QStringLiteral(R"(<polyline id="pl" points="%1"/>)").arg(threePairs);
    const QString polygon = QStringLiteral(R"(<polygon id="pg" points="%1"/>)").arg(threePairs);
    // A vector of points has no QVariant constructor of its own, so it goes in through fromValue,
    // and the test function has to take it out again by type.
    const QVariant three = QVariant::fromValue(QVector<QPointF>{{0, 0}, {10, 0}, {10, 5}});

    QTest::newRow("circle Point") << circle << "Point" << QVariant(QPointF(1, 2));
    // The f matters: the test compares the stored types too, and a double 3.0 would not pass for a
    // float radius.
    QTest::newRow("circle Radius") << circle << "Radius" << QVariant(3.0f);
    QTest::newRow("circle ID") << circle << "ID" << QVariant(QStringLiteral("c"));
    QTest::newRow("circle has no Points") << circle << "Points" << QVariant();
    QTest::newRow("bare circle at the origin") << "<circle/>"
                                               << "Point" << QVariant(QPointF());
    QTest::newRow("bare circle of radius 0") << "<circle/>"
                                             << "Radius" << QVariant(0.0f);
    QTest::newRow("ellipse Point") << R"(<ellipse cx="4" cy="5" rx="1" ry="1"/>)"
                                   << "Point" << QVariant(QPointF(4, 5));
    QTest::newRow("ellipse has no Radius") << R"(<ellipse rx="1" ry="1"/>)"
                                           << "Radius" << QVariant();
    QTest::newRow("rect ID") << R"(<rect id="r"/>)"
                             << "ID" << QVariant(QStringLiteral("r"));
    QTest::newRow("rect has no Point") << R"(<rect id="r"/>)"
                                       << "Point" << QVariant();
    QTest::newRow("line Points") << R"(<line x1="1" y1="2" x2="3" y2="4"/>)"
                                 << "Points" << QVariant::fromValue(QVector<QPointF>{{1, 2}, {3, 4}});
    // PointIndex can only be written. Reading goes through Points, which returns the whole list.
    QTest::newRow("line PointIndex is not readable") << "<line/>"
                                                     << "PointIndex" << QVariant();
    QTest::newRow("polyline Points") << polyline << "Points" << three;
    QTest::newRow("polyline ID") << polyline << "ID" << QVariant(QStringLiteral("pl"));
    // The same points that a polyline hands out are not available from a polygon, although its ID
    // is.
    QTest::newRow("polygon hides its Points") << polygon << "Points" << QVariant();
    QTest::newRow("polygon ID") << polygon << "ID" << QVariant(QStringLiteral("pg"));
    QTest::newRow("group ID") << R"(<g id="g"/>)"
                              << "ID" << QVariant(QStringLiteral("g"));
    QTest::newRow("names are case-sensitive") << circle << "point" << QVariant();
}

void tst_Parts::getParameters()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    const Shape shape(xml);
    const QVariant value = shape->getParameters(name);
    // Validity is settled first, since an invalid variant is the answer for an unknown name and
    // has no type or value worth comparing.
    QCOMPARE(value.isValid(), expected.isValid());
    if (!expected.isValid())
        return;
    // QVariant equality converts between number types, so without this line a double radius would
    // pass as a float.
    QCOMPARE(value.userType(), expected.userType());
    // In Qt 5, variants holding a type without registered comparators are not compared by content.
    // The vectors are therefore unwrapped and compared as vectors.
    if (expected.userType() == qMetaTypeId<QVector<QPointF>>())
        QCOMPARE(value.value<QVector<QPointF>>(), expected.value<QVector<QPointF>>());
    else
        QCOMPARE(value, expected);
}

// The circle starts with centre 1,2 and radius 3, so a row whose value must be refused expects
// exactly those numbers back.
void tst_Parts::centreAndRadius_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<float>("radius");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("Point moves the centre") << "Point" << QVariant(QPointF(7, 8)) << QPointF(7, 8) << 3.0f;
    QTest::newRow("Radius sets the radius") << "Radius" << QVariant(4.5) << QPointF(1, 2) << 4.5f;
    QTest::newRow("Radius from text") << "Radius" << QVariant(QStringLiteral("6")) << QPointF(1, 2) << 6.0f;
    // One bad coordinate rejects the whole point: y stays 2 and does not become 1.
    QTest::newRow("NaN Point kept out") << "Point" << QVariant(QPointF(nan, 1)) << QPointF(1, 2) << 3.0f;
    QTest::newRow("infinite Point kept out") << "Point" << QVariant(QPointF(1, inf)) << QPointF(1, 2) << 3.0f;
    QTest::newRow("Point that is no point") << "Point" << QVariant(QStringLiteral("x")) << QPointF(1, 2) << 3.0f;
    // The text converts without an error, so the result itself has to be tested for being finite.
    QTest::newRow("nan Radius kept out") << "Radius" << QVariant(QStringLiteral("nan")) << QPointF(1, 2) << 3.0f;
    QTest::newRow("inf Radius kept out") << "Radius" << QVariant(QStringLiteral("inf")) << QPointF(1, 2) << 3.0f;
    // Finite as a double, but the largest float is about 3.4e38, so the range check has to concern
    // the float.
    QTest::newRow("Radius beyond float kept out") << "Radius" << QVariant(1e300) << QPointF(1, 2) << 3.0f;
    // A failed conversion must leave the radius at 3, not set it to the 0 that Qt returns on
    // failure.
    QTest::newRow("unreadable Radius kept out") << "Radius" << QVariant(QStringLiteral("big")) << QPointF(1, 2) << 3.0f;
}

void tst_Parts::centreAndRadius()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QPointF, centre);
    QFETCH(float, radius);

    // Made gives the concrete type, which the centre and radius getters need; Shape would give
    // only the base class.
    partutil::Made<VelSVGPartCircle> circle(QStringLiteral(R"(<circle cx="1" cy="2" r="3"/>)"));
    circle->setParameters(name, value);
    VEL_COMPARE_POINT(circle->getCentre(), centre);
    QCOMPARE(circle->getRadius(), radius);
    // Checks that the outline follows the stored values. With radius 4.5 around 1,2 the bounds are
    // -3.5,-2.5 and 9 by 9.
    QVERIFY(testutil::fuzzyEqual(circle->buildProcess(QMatrix())->boundingRect(),
                                 QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))));

    // The ellipse starts at the same centre, so the expected column serves both shapes. Radius
    // rows are left out because an ellipse has no such parameter.
    if (name == QLatin1String("Point")) {
        partutil::Made<VelSVGPartEllipse> ellipse(QStringLiteral(R"(<ellipse cx="1" cy="2" rx="3" ry="1"/>)"));
        ellipse->setParameters(name, value);
        VEL_COMPARE_POINT(ellipse->getCentre(), centre);
    }
}

void tst_Parts::pointIndex_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("outline");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString line = QStringLiteral(R"(<line x1="0" y1="0" x2="10" y2="0"/>)");
    const QString polyline = QStringLiteral(R"(<polyline points="%1"/>)").arg(threePairs);
    QTest::newRow("line end point") << line << QVariant(1) << QVariant(QPointF(3, 4)) << "M0,0 L3,4";
    // An index given as text is converted, so "0" addresses the start point.
    QTest::newRow("line start point, index as text")
        << line << QVariant(QStringLiteral("0")) << QVariant(QPointF(-1, -1)) << "M-1,-1 L10,0";
    // A line has points 0 and 1, so 2 is the first index past the end; the next row tests the
    // other side of the range.
    QTest::newRow("line index 2 ignored") << line << QVariant(2) << QVariant(QPointF(3, 4)) << "M0,0 L10,0";
    QTest::newRow("line index -1 ignored") << line << QVariant(-1) << QVariant(QPointF(3, 4)) << "M0,0 L10,0";
    QTest::newRow("line NaN value ignored") << line << QVariant(1) << QVariant(QPointF(nan, nan)) << "M0,0 L10,0";
    QTest::newRow("polyline middle point") << polyline << QVariant(1) << QVariant(QPointF(5, 5)) << "M0,0 L5,5 L10,5";
    // Three points make 2 the last valid index. An index equal to the count must neither append a
    // point nor change one.
    QTest::newRow("polyline index at count ignored")
        << polyline << QVariant(3) << QVariant(QPointF(5, 5)) << "M0,0 L10,0 L10,5";
    QTest::newRow("polygon ignores PointIndex") << QStringLiteral(R"(<polygon points="%1"/>)").arg(threePairs)
                                                << QVariant(1) << QVariant(QPointF(5, 5)) << "M0,0 L10,0 L10,5 L0,0";
}

void tst_Parts::pointIndex()
{
    QFETCH(QString, xml);
    QFETCH(QVariant, index);
    QFETCH(QVariant, value);
    QFETCH(QString, outline);

    const Shape shape(xml);
    // A refused change is not reported here in any way, so the outline is the only evidence of
    // whether the point was taken.
    shape->setParameters(QStringLiteral("PointIndex"), pointIndexMap(index, value));
    QCOMPARE(outlineText(*shape->buildProcess(QMatrix())), outline);
}

void tst_Parts::editPosTran_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QString>("outline"); // for the line-like shapes
    QTest::addColumn<QRectF>("bounds");   // for the others

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The centre goes from 10,10 to 15,8; radii 2 and 1 then give a left edge of 13, a top of 7
    // and a size of 4 by 2.
    QTest::newRow("ellipse moves") << R"(<ellipse cx="10" cy="10" rx="2" ry="1"/>)" << QPointF(5, -2) << ""
                                   << QRectF(13, 7, 4, 2);
    QTest::newRow("circle moves") << R"(<circle cx="10" cy="10" r="1"/>)" << QPointF(5, -2) << ""
                                  << QRectF(14, 7, 2, 2);
    // The usable y offset of 1 is dropped along with the NaN, so the top stays at 9.
    QTest::newRow("circle ignores a NaN offset")
        << R"(<circle cx="10" cy="10" r="1"/>)" << QPointF(nan, 1) << "" << QRectF(9, 9, 2, 2);
    // Rect, line and polyline accept the call but keep their geometry; circle and ellipse are the
    // shapes here that move.
    QTest::newRow("rect stays") << R"(<rect x="1" y="2" width="3" height="4"/>)" << QPointF(5, -2) << ""
                                << QRectF(1, 2, 3, 4);
    QTest::newRow("line stays") << R"(<line x1="1" y1="2" x2="3" y2="4"/>)" << QPointF(5, -2) << "M1,2 L3,4"
                                << QRectF();
    QTest::newRow("polyline stays") << QStringLiteral(R"(<polyline points="%1"/>)").arg(threePairs) << QPointF(5, -2)
                                    << "M0,0 L10,0 L10,5" << QRectF();
}

void tst_Parts::editPosTran()
{
    QFETCH(QString, xml);
    QFETCH(QPointF, offset);
    QFETCH(QString, outline);
    QFETCH(QRectF, bounds);

    const Shape shape(xml);
    shape->editPosTran(offset);
    const QPainterPath* built = shape->buildProcess(QMatrix());
    // The outline column picks the check: text if it is filled, bounds if it is empty. A line-like
    // row therefore has to give its outline, or it would be compared with a null rectangle.
    if (!outline.isEmpty())
        QCOMPARE(outlineText(*built), outline);
    else
        QVERIFY(testutil::fuzzyEqual(built->boundingRect(), bounds));
}

void tst_Parts::groups()
{
    // Unlike the other tests, this one goes through makeItem, because the parent and child links
    // come from loading a whole drawing. There are two roots, outer and top, with a second group
    // nested in outer.
    const auto made = makeItem(QStringLiteral(R"(<g id="outer"><circle id="c" r="1"/>)"
                                              R"(<g id="inner"><rect id="r"/></g><path id="p" d="M0,0"/></g>)"
                                              R"(<line id="top"/>)"));
    VelVectorium* engine = made->engine();
    // Only the roots are listed; the five elements below outer are reached through getChildren.
    QCOMPARE(engine->getParts().size(), 2);
    auto* outer = qobject_cast<VelSVGPartGroup*>(engine->getParts().at(0));
    // The cast gives null for a part that is not a group, so this must come before the first use
    // of outer.
    QVERIFY(outer);
    // A root has no parent group.
    QCOMPARE(outer->getGroup(), nullptr);
    // Direct children only, in document order: c, inner, p. The rect r counts for inner alone.
    QCOMPARE(outer->getChildren().size(), 3);
    QCOMPARE(outer->getChildren().at(0)->getId(), QStringLiteral("c"));
    QCOMPARE(outer->getChildren().at(2)->getId(), QStringLiteral("p"));
    auto* inner = qobject_cast<VelSVGPartGroup*>(outer->getChildren().at(1));
    QVERIFY(inner);
    // The links must agree in both directions: inner is in outer's list and names outer as its
    // group.
    QCOMPARE(inner->getGroup(), outer);
    QCOMPARE(inner->getChildren().size(), 1);
    QCOMPARE(inner->getChildren().at(0)->getGroup(), inner);

    // A group builds nothing and answers only its own id.
    QCOMPARE(outer->buildProcess(QMatrix()), nullptr);
    // The search does not descend: c is a child of outer, yet asking outer for it gives null.
    QCOMPARE(outer->isContainElement(QStringLiteral("c")), nullptr);
    QCOMPARE(outer->isContainElement(QStringLiteral("outer")), outer);
    QCOMPARE(outer->getParameters(QStringLiteral("ID")).toString(), QStringLiteral("outer"));
    QVERIFY(!outer->getParameters(QStringLiteral("Points")).isValid());
}

// Supplies main and runs the slots. The moc output is included below because the class with
// Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(tst_Parts)
#include "tst_parts.moc"
