// Every type of the sample collection, one row each: it evaluates to finite
// values, every control point can be dragged (by ordinary and by hostile
// offsets) without a NaN anywhere, a board saved after drags restores the
// same control points and box, and hostile saved states leave it finite.

#include "finitecheck.h"
#include "testutil.h"

#include "VelSVGElement.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <limits>

using testutil::TestItem;

namespace {

QString samples()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList sampleTypes(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return {};
    QStringList types;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        types << e.attribute(QStringLiteral("id"));
    return types;
}

QStringList controlPointNames(const VelDisciplineItem& item)
{
    QStringList names;
    for (VelSVGElement* editor : item.getEngine()->getEditors())
        names << editor->getId();
    return names;
}

QVector<QPointF> controlPoints(VelDisciplineItem& item)
{
    QVector<QPointF> points;
    for (const QString& name : controlPointNames(item))
        points << item.getParameters(name).toPointF();
    return points;
}

bool finiteBox(const QRectF& box)
{
    return finitecheck::finite(box) && box.width() > 0 && box.height() > 0;
}

} // namespace

class tst_Samples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void evaluates_data();
    void evaluates();
    void dragsStayFinite_data();
    void dragsStayFinite();
    void roundTrip_data();
    void roundTrip();
    void hostileStates_data();
    void hostileStates();

private:
    void addTypes();
    QString xml;
};

void tst_Samples::initTestCase()
{
    xml = samples();
    QVERIFY(!xml.isEmpty());
    QVERIFY(!sampleTypes(xml).isEmpty());
}

void tst_Samples::addTypes()
{
    QTest::addColumn<QString>("type");
    for (const QString& type : sampleTypes(samples()))
        QTest::newRow(qPrintable(type)) << type;
}

void tst_Samples::evaluates_data()
{
    addTypes();
}

// As loaded and placed, a type has control points, a drawing and no NaN.
void tst_Samples::evaluates()
{
    QFETCH(QString, type);
    TestItem t(xml, type);
    QVERIFY(!t.engine()->getEditors().isEmpty());
    t.item->directCreateItem({});
    QVERIFY2(finitecheck::firstNonFinite(*t.item).isEmpty(), qPrintable(finitecheck::firstNonFinite(*t.item)));
    QVERIFY(finiteBox(t.item->getBoundingBox()));
    for (const QPointF& p : controlPoints(*t.item))
        QVERIFY(finitecheck::finite(p));
}

void tst_Samples::dragsStayFinite_data()
{
    addTypes();
}

// Every control point, dragged by ordinary offsets, by offsets far past its
// limits and by NaN, infinity and huge numbers: nothing becomes NaN, and
// after the ordinary ones the drawing keeps a box.
void tst_Samples::dragsStayFinite()
{
    QFETCH(QString, type);
    TestItem t(xml, type);
    VelDisciplineItem& item = *t.item;
    item.directCreateItem({});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const QPointF offsets[] = {{4, -3},  {-9, 7},     {300, -300},    {-300, 300},
                               {nan, 0}, {inf, -inf}, {1e38f, 1e38f}, {0, 0}};
    for (const QString& name : controlPointNames(item)) {
        for (int k = 0; k < int(sizeof(offsets) / sizeof(offsets[0])); ++k) {
            const QPointF by = offsets[k];
            const QPointF at = item.getParameters(name).toPointF();
            item.setParameters(name, at + by);
            const QString bad = finitecheck::firstNonFinite(item);
            QVERIFY2(bad.isEmpty(), qPrintable(name + QStringLiteral(": ") + bad));
            const QRectF box = item.getBoundingBox();
            // Past the coordinate limit a drawing may lose its box; short of it, never.
            const bool ordinary = k < 4;
            QVERIFY2(!ordinary || finiteBox(box), qPrintable(QStringLiteral("%1 moved by (%2, %3): box %4, %5, %6 x %7")
                                                                 .arg(name)
                                                                 .arg(by.x())
                                                                 .arg(by.y())
                                                                 .arg(box.x())
                                                                 .arg(box.y())
                                                                 .arg(box.width())
                                                                 .arg(box.height())));
            QVERIFY2(finitecheck::finite(item.getParameters(name).toPointF()), qPrintable(name));
        }
    }
}

void tst_Samples::roundTrip_data()
{
    addTypes();
}

// Drags on every control point, then save and restore into a fresh item:
// the control points and the box come back.
void tst_Samples::roundTrip()
{
    QFETCH(QString, type);
    TestItem original(xml, type);
    VelDisciplineItem& item = *original.item;
    item.directCreateItem({});
    for (const QString& name : controlPointNames(item)) {
        const QPointF at = item.getParameters(name).toPointF();
        item.setParameters(name, at + QPointF(3, 5));
        item.setParameters(name, item.getParameters(name).toPointF() + QPointF(-1, -2));
    }
    item.rotate(item.getBoundingBox().center(), 25);
    const QVector<QPointF> before = controlPoints(item);
    QJsonObject saved;
    item.getJSONObj(saved);
    QJsonObject text = QJsonDocument::fromJson(QJsonDocument(saved).toJson()).object();

    TestItem restored(xml, type);
    restored.item->fromJSONObj(text);
    const QVector<QPointF> after = controlPoints(*restored.item);
    QCOMPARE(after.size(), before.size());
    const QStringList names = controlPointNames(item);
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(testutil::fuzzyEqual(after.at(i), before.at(i), 1e-3),
                 qPrintable(QStringLiteral("%1: (%2, %3) restored as (%4, %5)")
                                .arg(names.at(i))
                                .arg(before.at(i).x())
                                .arg(before.at(i).y())
                                .arg(after.at(i).x())
                                .arg(after.at(i).y())));
    QVERIFY(testutil::fuzzyEqual(restored.item->getBoundingBox(), item.getBoundingBox(), 1e-3));
}

void tst_Samples::hostileStates_data()
{
    addTypes();
}

// Saved states full of NaN, huge and wrong-typed values: restoring one
// leaves every value finite, and the control points still drag.
void tst_Samples::hostileStates()
{
    QFETCH(QString, type);
    const QByteArray states[] = {
        R"({"Control":"nan,inf,1e38,-1e38","Plinth_DataMatrix":[1e38,0,0,1e38,1e38,0]})",
        R"({"Control":[1e30,-1e30,"x",null,5],"Plinth_BoundingBox":[0,0,-5,-5]})",
        R"({"Plinth_RotationAngle":1e300,"Plinth_State":-7,"Plinth_BorderWidth":-1e30,"ArtObj_Width":"1e39"})",
        R"({"Discipline_xCreate":"1e38","Discipline_yCreate":"nan","BoundingBox":"1,2,nan,4"})"};
    for (const QByteArray& json : states) {
        TestItem t(xml, type);
        QJsonObject state = QJsonDocument::fromJson(json).object();
        QVERIFY(!state.isEmpty());
        t.item->fromJSONObj(state);
        QVERIFY2(finitecheck::firstNonFinite(*t.item).isEmpty(),
                 qPrintable(QString::fromLatin1(json) + QStringLiteral(": ") + finitecheck::firstNonFinite(*t.item)));
        for (const QString& name : controlPointNames(*t.item)) {
            const QPointF at = t.item->getParameters(name).toPointF();
            t.item->setParameters(name, at + QPointF(2, -2));
            QVERIFY2(finitecheck::firstNonFinite(*t.item).isEmpty(),
                     qPrintable(QString::fromLatin1(json) + QLatin1Char(' ') + name));
        }
    }
}

QTEST_MAIN(tst_Samples)
#include "tst_samples.moc"
