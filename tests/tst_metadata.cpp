// The words that describe types to people: read beside the engine, never by it.

#include "testutil.h"

#include "VelTemplateMetadata.h"

using testutil::parseCollection;

// Checks that the words in a template collection become plain records, and that the engine draws
// the same item with or without them. The first test reads collectionXml as a whole, while the
// language and category tests fill a Type by hand and so need no XML. The last one builds two real
// items from the same drawing and compares them. Qt Test runs each _data slot before the slot of
// the same name and then calls that slot once per row.
class TestMetadata : public QObject
{
    Q_OBJECT

private slots:
    void readsTypesAndControlPoints();
    void fallsBackToEnglishThenId_data();
    void fallsBackToEnglishThenId();
    void categoryPath_data();
    void categoryPath();
    void engineIgnoresTheAttributes();
};

namespace {

// Each oddity here feeds an assertion: DEP1 sits in a logic block two groups deep, DEP0 has a
// second editor with another title, the id A appears twice, and note is no type at all.
const char* const collectionXml = R"(<collection>
  <type id="A" title="Beaker" title-zh="烧杯" category="Chemistry/Vessels"
        description="A glass for liquids." description-zh="盛液体的玻璃杯。">
    <logic>
      <define id="DEP0" type="point" method="null" para1="0" para2="5"/>
      <editor id="DEP0" title="liquid level" title-zh="液面"/>
    </logic>
    <g><g><logic>
      <define id="DEP1" type="point" method="null" para1="9" para2="5"/>
      <editor id="DEP1" title="corner"/>
      <editor id="DEP0" title="second editor of DEP0"/>
    </logic></g></g>
  </type>
  <type id="B"/>
  <type id="A" title="a second A, skipped as the engine skips it"/>
  <note/>
</collection>)";

} // namespace

void TestMetadata::readsTypesAndControlPoints()
{
    QDomDocument document;
    const QVector<VelTemplateMetadata::Type> types =
        VelTemplateMetadata::read(parseCollection(QString::fromUtf8(collectionXml), document));
    // The first A and B count; the repeated A and the note element add nothing, so two remain of
    // four children.
    QCOMPARE(types.size(), 2);
    const VelTemplateMetadata::Type& a = types.at(0);
    QCOMPARE(a.id, QStringLiteral("A"));
    QCOMPARE(a.title, QStringLiteral("Beaker"));
    QCOMPARE(a.titleZh, QStringLiteral("烧杯"));
    QCOMPARE(a.category, QStringLiteral("Chemistry/Vessels"));
    QCOMPARE(a.description, QStringLiteral("A glass for liquids."));
    QCOMPARE(a.descriptionZh, QStringLiteral("盛液体的玻璃杯。"));
    QCOMPARE(a.line, 3); // where the start tag ends
    // Three editor elements give two points, because the second editor of DEP0 makes no new entry.
    // The Chinese title checked next shows that the first editor's words are kept.
    QCOMPARE(a.controlPoints.size(), 2);
    QCOMPARE(a.controlPoints.at(0).id, QStringLiteral("DEP0"));
    QCOMPARE(a.controlPoints.at(0).titleZh, QStringLiteral("液面"));
    QCOMPARE(a.controlPoints.at(1).id, QStringLiteral("DEP1"));
    QCOMPARE(a.controlPoints.at(1).title, QStringLiteral("corner"));
    QCOMPARE(types.at(1).id, QStringLiteral("B"));
    QVERIFY(types.at(1).controlPoints.isEmpty());
}

void TestMetadata::fallsBackToEnglishThenId_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleZh");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("english") << "Beaker"
                             << "烧杯"
                             << "en"
                             << "Beaker";
    // A locale name with a country part must select the Chinese title too, so a plain comparison
    // with zh would not do.
    QTest::newRow("chinese") << "Beaker"
                             << "烧杯"
                             << "zh_CN"
                             << "烧杯";
    QTest::newRow("no chinese") << "Beaker"
                                << ""
                                << "zh"
                                << "Beaker";
    QTest::newRow("no title") << ""
                              << ""
                              << "zh"
                              << "A";
    // An empty language counts as not Chinese: the English title wins although a Chinese one is
    // present.
    QTest::newRow("no language") << "Beaker"
                                 << "烧杯"
                                 << ""
                                 << "Beaker";
}

void TestMetadata::fallsBackToEnglishThenId()
{
    QFETCH(QString, title);
    QFETCH(QString, titleZh);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    VelTemplateMetadata::Type type;
    type.id = QStringLiteral("A");
    type.title = title;
    type.titleZh = titleZh;
    // The control point gets the same id and titles as the type, so one expected value serves both
    // lookups, down to the id A when both titles are empty.
    type.controlPoints.append({QStringLiteral("A"), title, titleZh});
    QCOMPARE(type.displayTitle(language), expected);
    QCOMPARE(type.controlPointTitle(QStringLiteral("A"), language), expected);
    // For an id without a control point the lookup hands back the id it was asked for, never an
    // empty text.
    QCOMPARE(type.controlPointTitle(QStringLiteral("DEP9"), language), QStringLiteral("DEP9"));
}

void TestMetadata::categoryPath_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("two levels") << "Chemistry/Vessels" << QStringList{"Chemistry", "Vessels"};
    // Splitting at the slashes gives " Physics ", "", " Optics " and ""; trimming the blanks and
    // dropping the empty pieces leaves two levels.
    QTest::newRow("blanks and empty pieces") << " Physics // Optics /" << QStringList{"Physics", "Optics"};
    QTest::newRow("none") << "" << QStringList();
}

void TestMetadata::categoryPath()
{
    QFETCH(QString, category);
    QFETCH(QStringList, path);
    VelTemplateMetadata::Type type;
    type.category = category;
    QCOMPARE(type.categoryPath(), path);
}

// The same drawing with and without the words.
void TestMetadata::engineIgnoresTheAttributes()
{
    const QString plain = testutil::collectionOf(
        QStringLiteral("T"), QStringLiteral(R"(<rect x="0" y="0" width="40" height="20"/><logic>)"
                                            R"(<define id="DEP0" type="point" method="null" para1="4" )"
                                            R"(para2="5"/><editor id="DEP0"/></logic>)"));
    QString described = plain;
    described.replace(QStringLiteral(R"(<entry id="T")"), QStringLiteral(R"(<entry id="T" title="x" category="y")"));
    described.replace(QStringLiteral(R"(<editor id="DEP0")"), QStringLiteral(R"(<editor id="DEP0" title="z")"));
    // QString::replace does nothing when it finds no match. Without this check both items could
    // come from the same text and the comparison would prove nothing.
    QVERIFY(described != plain);
    testutil::TestItem a(plain, QStringLiteral("T"));
    testutil::TestItem b(described, QStringLiteral("T"));
    QCOMPARE(b.item->getEngine()->boundingRect(), a.item->getEngine()->boundingRect());
    QCOMPARE(b.item->getEngine()->getEditors().size(), 1);
}

QTEST_MAIN(TestMetadata)
#include "tst_metadata.moc"
