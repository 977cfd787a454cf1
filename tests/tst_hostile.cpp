// Hostile templates and saved states: whatever they hold, loading, evaluation,
// dragging, transforming, painting, saving and restoring neither crash nor
// hang, store no NaN or infinity, and leave the healthy elements beside them
// as they were.

#include "finitecheck.h"
#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGPartGroup.h"
#include "VelSVGPartPath.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using testutil::collectionOf;
using testutil::TestItem;

namespace {

// A case that has not finished after this long is taken for a hang; the
// bound is generous because the sanitizer build runs these too.
constexpr auto caseBound = std::chrono::seconds(180);

// Ends the process when a case outlives caseBound: a hung case never returns
// to a check that could fail it.
class Watchdog
{
public:
    // The clock starts with construction, so whatever a test does after creating its Watchdog
    // counts towards the bound. The name is copied and stays valid for the message.
    explicit Watchdog(const char* name) : caseName(name), thread([this] { watch(); }) {}
    // Ends the wait for a case that finished in time. The join is required: destroying a
    // std::thread that is still joinable ends the program.
    ~Watchdog()
    {
        {
            // done is set under the mutex so that it cannot change between the waiting thread's
            // look at it and its going to sleep; the notification could otherwise be missed and
            // the destructor would wait out the rest of the bound.
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }
    // The running thread holds a pointer to this object, so it must not be copied.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // wait_for returns the value of done at the end, so the branch is taken only when the time
        // is up and the case is still running. Checking done also covers stray wake-ups and a case
        // that ended before the wait began.
        if (!wake.wait_for(lock, caseBound, [this] { return done; })) {
            std::fprintf(stderr, "hostile case \"%s\" did not finish within %lld s\n", caseName.constData(),
                         static_cast<long long>(caseBound.count()));
            // Ends the whole run, the cases after this one included, because a thread stuck in a
            // loop cannot be stopped from outside. The case is named first, as nothing is reported
            // afterwards.
            std::abort();
        }
    }

    QByteArray caseName;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    // Must remain the last member. Members are initialised in the order of their declaration, and
    // the thread uses the mutex, the condition and done as soon as it starts.
    std::thread thread;
};

// Healthy elements that no hostile element names: after every case they hold
// what they held before.
const QString witnessParts = QStringLiteral(R"(<path id="wPath" d="M0,0L10,0L10,10"/>)");
// The points are 6 and 8 units apart in x and y, so wDis is 10, the value checkWitness expects.
const QString witnessLogic =
    QStringLiteral(R"(<define id="wA" type="point" method="null" para1="3" para2="4"/>)"
                   R"(<define id="wB" type="point" method="null" para1="9" para2="12"/>)"
                   R"(<define id="wLine" type="line" method="lineWithTwoPt" para1="wA" para2="wB"/>)"
                   R"(<define id="wDis" type="dis" method="twoPoint" para1="wA" para2="wB"/>)"
                   R"(<build id="wBuild" process="SAME_wPath"/>)");

// The witness path goes before the content and the witness logic after it. Loading that gave up at
// a hostile element would therefore lose the later definitions, and checkWitness would notice. The
// content may bring a logic element of its own, so an entry can hold two.
QString withWitness(const QString& content)
{
    return witnessParts + content + QStringLiteral("<logic>") + witnessLogic + QStringLiteral("</logic>");
}

// Every element kind, in working order, with control points DEP0 and DEP1.
// The attribute cases change one attribute of one of these elements.
struct SceneElement
{
    // The key by which scene finds the element to replace. It differs from the id in the XML for
    // the editors, eDEP0 and eDEP1, since DEP0 and DEP1 are already the keys of the points.
    const char* id;
    const char* xml;
    // True for what belongs inside the logic element, false for a drawn part in front of it.
    bool logic;
};

// templates_data walks this table, so a new entry gets its rows for missing and empty attributes
// by itself. Its numeric attributes get the hostile numbers only if isNumeric knows them.
const SceneElement sceneElements[] = {
    {"hPath", R"(<path id="hPath" d="M0,0L40,0L40,30C30,40 10,40 0,30Z"/>)", false},
    {"hRect", R"(<rect id="hRect" x="2" y="3" width="20" height="10"/>)", false},
    {"hCircle", R"(<circle id="hCircle" cx="30" cy="20" r="6"/>)", false},
    {"hEllipse", R"(<ellipse id="hEllipse" cx="10" cy="40" rx="8" ry="4"/>)", false},
    {"hLine", R"(<line id="hLine" x1="0" y1="50" x2="40" y2="50"/>)", false},
    {"hPolyline", R"(<polyline id="hPolyline" points="0,60 10,65 20,60"/>)", false},
    {"hPolygon", R"(<polygon id="hPolygon" points="30,60 40,60 35,70"/>)", false},
    {"hGroup", R"(<g id="hGroup"><rect id="hInner" x="50" y="0" width="5" height="5"/></g>)", false},
    {"pA", R"(<define id="pA" type="point" method="null" para1="5" para2="5"/>)", true},
    {"DEP0", R"(<define id="DEP0" type="point" method="null" para1="25" para2="12"/>)", true},
    {"DEP1", R"(<define id="DEP1" type="point" method="oneOf" para1="hPath:2"/>)", true},
    {"pMid", R"(<define id="pMid" type="point" method="middle" para1="pA" para2="DEP0"/>)", true},
    {"pRot", R"(<define id="pRot" type="point" method="rotate" para1="pMid" para2="pA" para3="30"/>)", true},
    {"pBase", R"(<define id="pBase" type="point" method="ptAccordBaseDistance" para1="pA" para2="DEP0" para3="8"/>)",
     true},
    {"pDes", R"(<define id="pDes" type="point" method="ptAccordDesDistance" para1="pA" para2="DEP0" para3="4"/>)",
     true},
    {"pCentre", R"(<define id="pCentre" type="point" method="getCenter" para1="hCircle"/>)", true},
    {"pOn", R"(<define id="pOn" type="point" method="onCircle" para1="hCircle" para2="DEP0"/>)", true},
    {"pAngle",
     R"(<define id="pAngle" type="point" method="angleMidPoint" para1="pA" para2="pMid" para3="DEP0" para4="10"/>)",
     true},
    {"lAB", R"(<define id="lAB" type="line" method="lineWithTwoPt" para1="pA" para2="DEP0"/>)", true},
    {"lDir", R"(<define id="lDir" type="line" method="lineWithPointAndDirection" para1="pBase" para2="lAB"/>)", true},
    {"pCross", R"(<define id="pCross" type="point" method="interWithTwoLine" para1="lAB" para2="lDir"/>)", true},
    {"pArrow", R"(<define id="pArrow" type="point" method="interWithTwoArrow" para1="lAB" para2="lDir"/>)", true},
    {"pArc",
     R"(<define id="pArc" type="point" method="interWithArrowAndCircle" para1="lAB" para2="hCircle" para3="1"/>)",
     true},
    {"pLR",
     R"(<define id="pLR" type="point" method="interLeftRightWithLineAndCircle" para1="lAB" para2="hCircle" para3="0"/>)",
     true},
    {"dAB", R"(<define id="dAB" type="dis" method="twoPoint" para1="pA" para2="DEP0"/>)", true},
    {"dVert", R"(<define id="dVert" type="dis" method="vertDis" para1="DEP0" para2="lAB"/>)", true},
    {"dRadius", R"(<define id="dRadius" type="dis" method="getRadius" para1="hCircle"/>)", true},
    {"dMax", R"(<define id="dMax" type="dis" method="max" para1="dAB" para2="dVert"/>)", true},
    {"dMin", R"(<define id="dMin" type="dis" method="min" para1="dAB" para2="dVert"/>)", true},
    {"dAngle", R"(<define id="dAngle" type="dis" method="angleOfLine" para1="lAB" para2="lDir"/>)", true},
    {"dRate", R"(<define id="dRate" type="dis" method="rateOfDis" para1="dAB" para2="dVert"/>)", true},
    {"bRange",
     R"(<define id="bRange" type="bool" method="satisfyRange" para1="dAB" para2="1" para3="300" para4="0" para5="1" para6="2"/>)",
     true},
    {"bSegment", R"(<define id="bSegment" type="bool" method="inSegment" para1="pA" para2="DEP0" para3="pMid"/>)",
     true},
    {"cTwo", R"(<define id="cTwo" type="circle" method="twoPoint" para1="pA" para2="DEP0"/>)", true},
    {"mRot", R"(<define id="mRot" type="matrix" method="rotate" para1="pA" para2="DEP0"/>)", true},
    {"mMove", R"(<define id="mMove" type="matrix" method="translate" para1="DEP0"/>)", true},
    {"mY", R"(<define id="mY" type="matrix" method="translateY" para1="DEP0"/>)", true},
    {"mNegY", R"(<define id="mNegY" type="matrix" method="negTranslateY" para1="DEP0"/>)", true},
    {"mScale", R"(<define id="mScale" type="matrix" method="scale" para1="pA" para2="DEP0"/>)", true},
    {"mBoth", R"(<define id="mBoth" type="matrix" method="concat" para1="mRot" para2="mMove"/>)", true},
    {"tLabel",
     R"(<define id="tLabel" type="text" method="null" para1="10" para2="10" para3="label" para4="DejaVu Sans" para5="-" para6="333333" para7="9"/>)",
     true},
    {"tSame",
     R"(<define id="tSame" type="text" method="samePoint" para1="pMid" para2="x" para3="DejaVu Sans" para4="ff0000" para5="7"/>)",
     true},
    {"uCustom", R"(<define id="uCustom" type="customizePoint" method="null" para1="1" para2="2"/>)", true},
    {"bOutline", R"(<build id="bOutline" process="M_pA L_DEP0 LA_pBase A_pAngle L_pMid SAME_hPath"/>)", true},
    {"bGroup", R"(<build id="bGroup" process="SAME_hGroup SAME_hRect SAME_hCircle" customize="1"/>)", true},
    {"eDEP0",
     R"(<editor id="DEP0" dir="lAB" bool="bRange" special="liquid:bOutline" result="posTran_DEP0 transform_mBoth,hGroup recaculate_pMid"/>)",
     true},
    {"eDEP1", R"(<editor id="DEP1" result="posTranX_DEP1,hPath:2 assignValue_pA,DEP1"/>)", true},
};

// The scene with `replace` standing in for the element `id` (nothing when
// `replace` is empty).
QString scene(const QString& id = QString(), const QString& replace = QString())
{
    // Parts and logic are gathered apart so that the result has the parts first and one logic
    // element after them, whatever the order in the table.
    QString parts;
    QString logic;
    for (const SceneElement& e : sceneElements) {
        // An empty id matches no entry and gives the scene unchanged. A replacement goes where the
        // original stood, so the order of the other elements is kept.
        const QString xml = QLatin1String(e.id) == id ? replace : QString::fromUtf8(e.xml);
        (e.logic ? logic : parts) += xml;
    }
    return parts + QStringLiteral("<logic>") + logic + QStringLiteral("</logic>");
}

// The attributes of one element, in document order.
QStringList attributeNames(const QString& xml)
{
    // Each fragment is a single element and so parses as a document of its own. The id counts as
    // an attribute too, which is how templates_data comes to make elements without one.
    QDomDocument document;
    document.setContent(xml);
    QStringList names;
    const QDomNamedNodeMap map = document.documentElement().attributes();
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    return names;
}

// A null value removes the attribute, while a pointer to an empty string leaves it in place with
// empty text. The two are separate cases, as a reader may treat missing and empty differently.
QString withAttribute(const QString& xml, const QString& name, const QString* value)
{
    QDomDocument document;
    document.setContent(xml);
    QDomElement element = document.documentElement();
    if (value)
        element.setAttribute(name, *value);
    else
        element.removeAttribute(name);
    // An indent of -1 adds no line breaks or spaces, so nothing but the one attribute differs in
    // content.
    return document.toString(-1);
}

// Attributes whose text is read as a number.
bool isNumeric(const QString& id, const QString& attribute)
{
    // These names mean a number in whatever element they stand, so they are matched without the
    // id.
    static const QStringList names{QStringLiteral("x"),      QStringLiteral("y"),  QStringLiteral("width"),
                                   QStringLiteral("height"), QStringLiteral("cx"), QStringLiteral("cy"),
                                   QStringLiteral("r"),      QStringLiteral("rx"), QStringLiteral("ry"),
                                   QStringLiteral("x1"),     QStringLiteral("y1"), QStringLiteral("x2"),
                                   QStringLiteral("y2")};
    if (names.contains(attribute))
        return true;
    // The paraN attributes need the element's key as well, because their meaning depends on the
    // method: para3 is an angle in pRot and the name of a point in bSegment.
    static const QStringList numberParas{
        QStringLiteral("pA.para1"),     QStringLiteral("pA.para2"),      QStringLiteral("DEP0.para1"),
        QStringLiteral("DEP0.para2"),   QStringLiteral("pRot.para3"),    QStringLiteral("pBase.para3"),
        QStringLiteral("pDes.para3"),   QStringLiteral("pAngle.para4"),  QStringLiteral("pArc.para3"),
        QStringLiteral("pLR.para3"),    QStringLiteral("bRange.para2"),  QStringLiteral("bRange.para3"),
        QStringLiteral("bRange.para4"), QStringLiteral("bRange.para5"),  QStringLiteral("bRange.para6"),
        QStringLiteral("tLabel.para1"), QStringLiteral("tLabel.para2"),  QStringLiteral("tLabel.para7"),
        QStringLiteral("tSame.para5"),  QStringLiteral("uCustom.para1"), QStringLiteral("uCustom.para2")};
    return numberParas.contains(id + QLatin1Char('.') + attribute);
}

// Single precision ends near 3.4028235e38. 1e39 is beyond it when read, 1e38 fits but overflows
// once it is squared or multiplied by 10, and the last entry is the largest value itself.
const char* const hostileNumbers[] = {"nan", "inf", "-inf", "+inf", "1e38", "-1e38", "1e39", "3.4028235e38"};

// Every kind of element a reference can land on, and references that land
// on nothing or on a point index that does not exist.
const char* const referenceTargets[] = {"kPoint",  "kLine",    "kDis",     "kCircle", "kMatrix", "kBool",
                                        "kText",   "kCustom",  "kPath",    "kRect",   "kGroup",  "kBuild",
                                        "missing", "kPath:99", "kPath:-1", "",        "kPoint:x"};

// Holds an element for each kind named in referenceTargets; a new kind there needs its element
// here, or its rows would only repeat the "missing" case. DEP0 is the control point that the
// editors of the action and attribute rows drag.
const QString targetElements = QStringLiteral(
    R"(<path id="kPath" d="M60,0L70,0L70,10"/><rect id="kRect" x="60" y="20" width="4" height="4"/>)"
    R"(<g id="kGroup"><circle id="kGroupCircle" cx="80" cy="5" r="2"/></g>)"
    R"(<logic><define id="kPoint" type="point" method="null" para1="61" para2="2"/>)"
    R"(<define id="kPoint2" type="point" method="null" para1="66" para2="9"/>)"
    R"(<define id="kLine" type="line" method="lineWithTwoPt" para1="kPoint" para2="kPoint2"/>)"
    R"(<define id="kDis" type="dis" method="twoPoint" para1="kPoint" para2="kPoint2"/>)"
    R"(<define id="kCircle" type="circle" method="twoPoint" para1="kPoint" para2="kPoint2"/>)"
    R"(<define id="kMatrix" type="matrix" method="translate" para1="kPoint2"/>)"
    R"(<define id="kBool" type="bool" method="inSegment" para1="kPoint" para2="kPoint2" para3="kPoint"/>)"
    R"(<define id="kText" type="text" method="null" para1="60" para2="30" para3="k"/>)"
    R"(<define id="kCustom" type="customizePoint"/>)"
    R"(<build id="kBuild" process="SAME_kPath"/>)"
    R"(<define id="DEP0" type="point" method="null" para1="62" para2="4"/></logic>)");

// A method the engine knows but this table lacks gets no reference rows from templates_data.
struct MethodRow
{
    const char* type;
    const char* method;
    // How many para attributes to write, numbered from 1.
    int paras;
};

const MethodRow methods[] = {
    {"point", "null", 2},
    {"point", "interWithTwoArrow", 2},
    {"point", "interWithTwoLine", 2},
    {"point", "interWithArrowAndCircle", 3},
    {"point", "interLeftRightWithLineAndCircle", 3},
    {"point", "middle", 2},
    {"point", "onCircle", 2},
    {"point", "getCenter", 1},
    {"point", "oneOf", 1},
    {"point", "ptAccordBaseDistance", 3},
    {"point", "ptAccordDesDistance", 3},
    {"point", "rotate", 3},
    {"point", "angleMidPoint", 4},
    {"line", "lineWithTwoPt", 2},
    {"line", "lineWithPointAndDirection", 2},
    {"dis", "vertDis", 2},
    {"dis", "twoPoint", 2},
    {"dis", "getRadius", 1},
    {"dis", "max", 2},
    {"dis", "min", 2},
    {"dis", "angleOfLine", 2},
    {"dis", "rateOfDis", 2},
    {"bool", "inSegment", 3},
    {"bool", "satisfyRange", 6},
    {"circle", "twoPoint", 2},
    {"matrix", "rotate", 2},
    {"matrix", "translate", 1},
    {"matrix", "translateY", 1},
    {"matrix", "negTranslateY", 1},
    {"matrix", "scale", 2},
    {"matrix", "concat", 2},
    {"text", "null", 7},
    {"text", "samePoint", 5},
};

// Each word is joined to its targets with an underscore in templates_data, so posTran and kPath
// give posTran_kPath.
const char* const actionWords[] = {
    "posTran",          "posTranX",        "posTranY",         "negTran",          "negTranX",
    "negTranY",         "posTranRate",     "posTranRateX",     "posTranRateY",     "negTranRate",
    "negTranRateX",     "negTranRateY",    "swapPosTran",      "swapPosTranX",     "swapPosTranY",
    "swapNegTran",      "swapNegTranX",    "swapNegTranY",     "swapPosTranRate",  "swapPosTranRateX",
    "swapPosTranRateY", "swapNegTranRate", "swapNegTranRateX", "swapNegTranRateY", "posRadius",
    "posRadiusRate",    "posEllipseA",     "posEllipseB",      "posEllipseRateA",  "posEllipseRateB",
    "transform",        "assignValue",     "recaculate"};

const char* const processWords[] = {"M", "L", "LA", "A", "SAME"};

// savedState_data pairs each key with each wrong value. A newly saved key has to be added here to
// be covered.
const char* const stateKeys[] = {
    "Control",      "InitBound",          "Plinth_DataMatrix",  "Plinth_RotationAngle", "Plinth_BoundingBox",
    "Plinth_State", "Plinth_BorderWidth", "Plinth_Matrix",      "ArtObj_Color0",        "ArtObj_LiquidColor",
    "ArtObj_Width", "Discipline_xCreate", "Discipline_yCreate", "BoundingBox"};

// One value of every JSON type, and the shapes that are close to right.
QVector<QPair<QString, QJsonValue>> wrongJsonValues()
{
    // The huge number 1e308 is a finite double that single precision cannot hold. The array of six
    // has the length of a saved matrix but entries at the edge of overflow, and the short one ends
    // too early for it.
    return {{QStringLiteral("null"), QJsonValue()},
            {QStringLiteral("true"), QJsonValue(true)},
            {QStringLiteral("zero"), QJsonValue(0)},
            {QStringLiteral("huge number"), QJsonValue(1e308)},
            {QStringLiteral("1e38"), QJsonValue(1e38)},
            {QStringLiteral("text"), QJsonValue(QStringLiteral("abc"))},
            {QStringLiteral("empty text"), QJsonValue(QString())},
            {QStringLiteral("nan text"), QJsonValue(QStringLiteral("nan,inf,-inf,1e38,1e39,nan"))},
            {QStringLiteral("empty array"), QJsonValue(QJsonArray())},
            {QStringLiteral("array of text"), QJsonValue(QJsonArray{QStringLiteral("1"), QStringLiteral("2")})},
            {QStringLiteral("huge array"), QJsonValue(QJsonArray{1e38, 1e38, 1e38, 1e38, 1e38, 1e38})},
            {QStringLiteral("short array"), QJsonValue(QJsonArray{1, 0})},
            {QStringLiteral("nested array"), QJsonValue(QJsonArray{QJsonArray{1}, QJsonObject()})},
            {QStringLiteral("object"), QJsonValue(QJsonObject{{QStringLiteral("x"), 1}})}};
}

enum class Build
{
    Text,           // "content" is the type entry's content
    DeepGroups,     // groups nested 100,000 deep, made without parsing
    ManyDefinitions // 1,000,000 definitions, made without parsing
};

// A pass calling itself once per level would need 100,000 nested calls; on a stack of 8 MB that
// leaves about 84 bytes for each.
constexpr int deepGroupLevels = 100000;
constexpr int manyDefinitions = 1000000;

// A collection made through the DOM: QDomDocument::setContent itself cannot
// parse such nesting, and a text of a million definitions only costs time.
void buildLarge(QDomDocument& document, Build build)
{
    // Builds the same layout that the parsed collections have: a root, and in it an entry whose id
    // T is the type asked for by large.
    QDomElement collection = document.createElement(QStringLiteral("collection"));
    document.appendChild(collection);
    QDomElement entry = document.createElement(QStringLiteral("entry"));
    entry.setAttribute(QStringLiteral("id"), QStringLiteral("T"));
    collection.appendChild(entry);
    QDomDocument witness;
    // withWitness gives several top-level elements, and XML allows only one root, so they are
    // wrapped in an element that is then left behind.
    witness.setContent(QStringLiteral("<w>") + withWitness(QString()) + QStringLiteral("</w>"));
    // The nodes belong to another document and have to be imported as deep copies. They go in
    // first, which makes the witness path part 0 and the outermost group part 1, as large expects.
    for (QDomElement e = witness.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        entry.appendChild(document.importNode(e, true));

    if (build == Build::DeepGroups) {
        // From the inside out: appending below a deep node walks its ancestors.
        QDomElement inner = document.createElement(QStringLiteral("rect"));
        inner.setAttribute(QStringLiteral("id"), QStringLiteral("deepest"));
        inner.setAttribute(QStringLiteral("width"), QStringLiteral("4"));
        inner.setAttribute(QStringLiteral("height"), QStringLiteral("4"));
        // Counts down, so the first group made is g99999 around the rectangle and the last is g0.
        // SAME_g0 below therefore names the whole nest and SAME_deepest its innermost element.
        for (int i = deepGroupLevels - 1; i >= 0; --i) {
            QDomElement g = document.createElement(QStringLiteral("g"));
            g.setAttribute(QStringLiteral("id"), QStringLiteral("g%1").arg(i));
            g.appendChild(inner);
            inner = g;
        }
        entry.appendChild(inner);
        QDomElement logic = document.createElement(QStringLiteral("logic"));
        QDomElement build = document.createElement(QStringLiteral("build"));
        build.setAttribute(QStringLiteral("id"), QStringLiteral("deep"));
        build.setAttribute(QStringLiteral("process"), QStringLiteral("SAME_g0 SAME_deepest"));
        logic.appendChild(build);
        entry.appendChild(logic);
        return;
    }
    QDomElement logic = document.createElement(QStringLiteral("logic"));
    entry.appendChild(logic);
    // Mostly bare points (Qt's DOM alone takes over a kilobyte per element);
    // every thousandth one is the middle of the one a thousand before and
    // the control point, a chain that each drag re-evaluates.
    for (int i = 0; i < manyDefinitions; ++i) {
        QDomElement define = document.createElement(QStringLiteral("define"));
        // The first definition takes the name DEP0, so there is no d0.
        define.setAttribute(QStringLiteral("id"), i == 0 ? QStringLiteral("DEP0") : QStringLiteral("d%1").arg(i));
        define.setAttribute(QStringLiteral("type"), QStringLiteral("point"));
        // Starts at 2000 because d0 does not exist for d1000 to refer to; d1000 stays a bare
        // point. d2000 is then the middle of d1000 and DEP0, d3000 the middle of d2000 and DEP0,
        // and so on up to d999000, which makes a chain of 998 links.
        if (i >= 2000 && i % 1000 == 0) {
            define.setAttribute(QStringLiteral("method"), QStringLiteral("middle"));
            define.setAttribute(QStringLiteral("para1"), QStringLiteral("d%1").arg(i - 1000));
            define.setAttribute(QStringLiteral("para2"), QStringLiteral("DEP0"));
        }
        logic.appendChild(define);
    }
    // DEP0 is the one control point, and since every link of the chain names it, a drag reaches
    // all of them.
    QDomElement editor = document.createElement(QStringLiteral("editor"));
    editor.setAttribute(QStringLiteral("id"), QStringLiteral("DEP0"));
    editor.setAttribute(QStringLiteral("result"), QStringLiteral("posTran_DEP0"));
    logic.appendChild(editor);
}

// The picture is not looked at; what counts is that painting comes to an end whatever the item
// holds. The small size keeps this cheap, and the null widget means painting cannot rely on one.
void paintSmall(VelDisciplineItem& item)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
}

// Drags every control point by ordinary and by hostile offsets, then moves,
// turns and scales the whole item, checking the no-NaN rule after each step.
void exercise(VelDisciplineItem& item)
{
    item.directCreateItem({});
    // A failing QVERIFY2 leaves this function only, not the test that called it, so runCase asks
    // QTest::currentTestFailed afterwards.
    QVERIFY2(finitecheck::firstNonFinite(item).isEmpty(), qPrintable(finitecheck::firstNonFinite(item)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // An ordinary step, a second one in another direction, then NaN, infinity and values near the
    // end of single precision. The zero step comes last, so it works on whatever the hostile ones
    // left behind.
    const QPointF offsets[] = {{5, 3}, {-40, 25}, {nan, 0}, {inf, -inf}, {1e38f, 1e38f}, {0, 0}};
    for (VelSVGElement* editor : item.getEngine()->getEditors()) {
        const QString name = editor->getId();
        for (const QPointF& by : offsets) {
            // Read again for every offset, as the drags before may have moved the point.
            const QPointF at = item.getParameters(name).toPointF();
            item.setParameters(name, at + by);
            // The same pair is used once as a step and once as a position. With the point at (25,
            // 12), the offset (5, 3) first asks for (30, 15) and then for (5, 3) itself.
            item.setParameters(name, by);
            // Checked after each pair of drags, so that the message names the control point at
            // which a bad value first appeared.
            const QString bad = finitecheck::firstNonFinite(item);
            QVERIFY2(bad.isEmpty(), qPrintable(name + QStringLiteral(": ") + bad));
        }
    }
    // An ordinary turn goes first, so the extreme calls below meet an item that is already rotated
    // and not only the plain placement.
    item.rotate(item.getBoundingBox().center(), 33);
    // Both the centre and the angle are finite, but products with either of them can leave single
    // precision.
    item.rotate(QPointF(1e30, -1e30), 3.4e38f);
    item.scale(item.getBoundingBox().center(), 1e38f, 1e38f);
    // Nearly flattens one axis while the other grows, which brings the matrix close to one that
    // cannot be inverted.
    item.scale(item.getBoundingBox().center(), 1e-38f, 2);
    item.translate(3e38f, -3e38f);
    // One such move still fits single precision, while two add up to 6e38, which does not.
    item.translate(3e38f, -3e38f);
    // A hit test has to map the position back through whatever placement the calls above left.
    item.isPickAdjusters(QPointF(10, 10));
    QVERIFY2(finitecheck::firstNonFinite(item).isEmpty(), qPrintable(finitecheck::firstNonFinite(item)));
    paintSmall(item);
}

// The witness elements hold their template values.
void checkWitness(VelVectorium* engine)
{
    // The casts check the kind as well as the presence: if a hostile element had taken over one of
    // these ids with another type, the cast would give null and the check below would fail.
    auto* a = dynamic_cast<VelSVGDefinePoint*>(engine->getObj(QStringLiteral("wA"), true));
    auto* b = dynamic_cast<VelSVGDefinePoint*>(engine->getObj(QStringLiteral("wB"), true));
    auto* line = dynamic_cast<VelSVGDefineLine*>(engine->getObj(QStringLiteral("wLine"), true));
    auto* dis = dynamic_cast<VelSVGDefineDis*>(engine->getObj(QStringLiteral("wDis"), true));
    auto* path = qobject_cast<VelSVGPartPath*>(engine->getObj(QStringLiteral("wPath"), true));
    // Comes before any use of the pointers. The build is only checked for being there.
    QVERIFY(a && b && line && dis && path && engine->getComponent(QStringLiteral("wBuild")));
    // The points and the untouched matrix together show that no edit action of the hostile content
    // reached the path.
    QCOMPARE(path->getPoints(), (QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}}));
    QVERIFY(finitecheck::finite(path->getMatrix()) && path->getMatrix().isIdentity());
    VEL_COMPARE_POINT(a->getPoint(), QPointF(3, 4));
    VEL_COMPARE_POINT(b->getPoint(), QPointF(9, 12));
    VEL_COMPARE_POINT(line->getStart(), QPointF(3, 4));
    VEL_COMPARE_POINT(line->getEnd(), QPointF(9, 12));
    // The root of 6 x 6 + 8 x 8. The distance is computed from wA and wB, so it also shows that
    // evaluation still worked beside the hostile elements.
    QVERIFY(testutil::fuzzyEqual(dis->getValue(), 10.0));
}

// Exercises, saves and restores into a fresh item (after the first one
// has gone, which halves the peak of the largest cases); the checks of every
// case.
void runCase(const QDomElement& collection, std::unique_ptr<VelDisciplineItem>& item)
{
    // The item is passed by reference, and the caller's pointer ends up with the second item. The
    // first must be fully checked before then, because it is destroyed halfway through.
    exercise(*item);
    // A QVERIFY that failed inside exercise returned from there only; without this the case would
    // go on with an item already known to be wrong.
    if (QTest::currentTestFailed())
        return;
    checkWitness(item->getEngine());
    if (QTest::currentTestFailed())
        return;
    QJsonObject saved;
    item->getJSONObj(saved);
    // Goes through real JSON text, as a saved file would. JSON has no NaN or infinity and Qt
    // writes null for them, so the second item sees what a host would read back.
    QJsonObject text = QJsonDocument::fromJson(QJsonDocument(saved).toJson()).object();
    item.reset();
    item = std::make_unique<VelDisciplineItem>(collection, QStringLiteral("T"));
    item->fromJSONObj(text);
    QVERIFY2(finitecheck::firstNonFinite(*item).isEmpty(), qPrintable(finitecheck::firstNonFinite(*item)));
    // The restored state must leave the witness alone as well, although it was saved after all the
    // drags and transforms.
    checkWitness(item->getEngine());
}

// An unreadable file gives an empty string; the callers find out when it does not parse or holds
// nothing.
QString samples()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// templates, large and savedState end in runCase, with its witness, saving and restoring. The two
// tests that walk whole samples use exercise alone, since the sample collection has no witness
// elements, and the placement tests check single transforms and single states against the
// placement before them.
class tst_Hostile : public QObject
{
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void large_data();
    void large();
    void savedState_data();
    void savedState();
    void everySample_data();
    void everySample();
    void samplesWithHostileState_data();
    void samplesWithHostileState();
    void placementLimits_data();
    void placementLimits();
    void savedPlacementLimits_data();
    void savedPlacementLimits();
};

void tst_Hostile::templates_data()
{
    QTest::addColumn<QString>("content");

    // The unchanged scene is the reference: if this row fails, the fault is in the scene itself or
    // in ordinary use and not in a changed attribute.
    QTest::newRow("scene as written") << scene();

    // Numbers that QString::toFloat reads as NaN or infinity, or that overflow
    // single precision, in every numeric attribute.
    for (const SceneElement& e : sceneElements) {
        const QString xml = QString::fromUtf8(e.xml);
        for (const QString& name : attributeNames(xml)) {
            if (!isNumeric(QLatin1String(e.id), name))
                continue;
            for (const char* number : hostileNumbers) {
                const QString value = QString::fromLatin1(number);
                // One row for each numeric attribute and number, with the rest of the scene
                // intact, so elements that depend on the changed one are evaluated with it. The
                // row name is also what the Watchdog prints.
                QTest::addRow("%s.%s = %s", e.id, qPrintable(name), number)
                    << scene(QLatin1String(e.id), withAttribute(xml, name, &value));
            }
        }
    }
    for (const char* number : hostileNumbers) {
        const QString n = QString::fromLatin1(number);
        // arg replaces every %1 in the text, so the number appears in a line and in a curve of the
        // same path.
        QTest::addRow("path data with %s", number) << scene(
            QStringLiteral("hPath"), QStringLiteral(R"(<path id="hPath" d="M0,0L%1,%1L40,30C%1,1 2,2 3,3Z"/>)").arg(n));
        QTest::addRow("points with %s", number)
            << scene(QStringLiteral("hPolygon"),
                     QStringLiteral(R"(<polygon id="hPolygon" points="30,60 %1,%1 35,70"/>)").arg(n));
    }
    // Sixty nines are about 1e60, a finite double far outside single precision, written without an
    // exponent.
    QTest::newRow("huge path numbers") << scene(
        QStringLiteral("hPath"),
        QStringLiteral(R"(<path id="hPath" d="M0,0L%1,1L1,%1"/>)").arg(QString(60, QLatin1Char('9'))));

    // Every attribute of every element missing, and empty.
    const QString empty;
    for (const SceneElement& e : sceneElements) {
        const QString xml = QString::fromUtf8(e.xml);
        for (const QString& name : attributeNames(xml)) {
            // A null pointer asks withAttribute to drop the attribute; the row after it passes the
            // empty string.
            QTest::addRow("%s without %s", e.id, qPrintable(name))
                << scene(QLatin1String(e.id), withAttribute(xml, name, nullptr));
            QTest::addRow("%s with empty %s", e.id, qPrintable(name))
                << scene(QLatin1String(e.id), withAttribute(xml, name, &empty));
        }
    }

    // Every method with every argument naming each kind of element, nothing,
    // or a point index that does not exist.
    for (const MethodRow& m : methods) {
        // The 33 methods and 17 targets give 561 rows.
        for (const char* target : referenceTargets) {
            QString define = QStringLiteral(R"(<define id="probe" type="%1" method="%2")")
                                 .arg(QLatin1String(m.type), QLatin1String(m.method));
            // All arguments get the same target, so even the right kind of element gives a
            // degenerate case: a line through kPoint twice has no direction, and the distance from
            // kPoint to itself is 0.
            for (int i = 1; i <= m.paras; ++i)
                define += QStringLiteral(R"( para%1="%2")").arg(i).arg(QLatin1String(target));
            // The probe is also its own control point, direction and condition, so exercise tries
            // to drag it even where it is no point at all.
            define += QStringLiteral(R"(/><editor id="probe" dir="probe" bool="probe" result="posTran_probe"/>)");
            QTest::addRow("%s %s -> '%s'", m.type, m.method, target)
                << targetElements + QStringLiteral("<logic>") + define + QStringLiteral("</logic>");
        }
    }

    // Every edit action, every editor attribute and every build process word
    // naming each kind of element.
    for (const char* word : actionWords) {
        for (const char* target : referenceTargets) {
            const QString t = QLatin1String(target);
            // For posTran and kPath the result reads posTran_kPath, posTran_kPath,kPath,
            // posTran_DEP0,kPath, posTran_kPath,DEP0,kPath and then the word alone, without and
            // with its underscore. That covers one to three arguments, the target in first and in
            // second place, and no argument.
            QTest::addRow("action %s -> '%s'", word, target)
                << targetElements +
                       QStringLiteral(R"(<logic><editor id="DEP0" result="%1_%2 %1_%2,%2 %1_DEP0,%2 %1_%2,DEP0,kPath )"
                                      R"(%1 %1_"/></logic>)")
                           .arg(QLatin1String(word), t);
        }
    }
    for (const char* attribute : {"dir", "bool", "special"}) {
        for (const char* target : referenceTargets) {
            // The special attribute expects a prefix before the name, as in the editor of the
            // scene; the other two take the bare name.
            const QString value = QLatin1String(attribute) == QLatin1String("special")
                                      ? QStringLiteral("liquid:") + QLatin1String(target)
                                      : QString::fromLatin1(target);
            QTest::addRow("editor %s -> '%s'", attribute, target)
                << targetElements + QStringLiteral(R"(<logic><editor id="DEP0" %1="%2" result="posTran_DEP0"/>)"
                                                   "</logic>")
                                        .arg(QLatin1String(attribute), value);
        }
    }
    for (const char* word : processWords) {
        for (const char* target : referenceTargets) {
            // For M and kPath the process reads M_kPath M M_ _ M_kPath_kPath M_kPoint M_kPath. The
            // valid M_kPoint lets the last word be tried once more after a proper start, and not
            // only at the head of an outline.
            QTest::addRow("process %s -> '%s'", word, target)
                << targetElements + QStringLiteral(R"(<logic><build id="probeBuild" process="%1_%2 %1 %1_ _ %1_%2_%2 )"
                                                   R"(M_kPoint %1_%2"/></logic>)")
                                        .arg(QLatin1String(word), QLatin1String(target));
        }
    }
    // An editor normally names a defined point. Here it names a drawn part and in the next row a
    // build, so the control point has no position of its own to drag.
    QTest::newRow("editor naming a part") << targetElements + QStringLiteral(R"(<logic><editor id="kPath"/></logic>)");
    QTest::newRow("editor naming a build")
        << targetElements + QStringLiteral(R"(<logic><editor id="kBuild"/></logic>)");
    // One unknown word at each level: type, method, edit action, process word, an element inside
    // the logic and one beside it.
    QTest::newRow("unknown words") << targetElements +
                                          QStringLiteral(
                                              R"(<logic><define id="u" type="spiral" method="x"/>)"
                                              R"(<define id="v" type="point" method="spiral" para1="kPoint"/>)"
                                              R"(<editor id="DEP0" result="spin_kPoint"/>)"
                                              R"(<build id="w" process="Q_kPoint"/><wobble/></logic><blob/>)");

    // Cycles: "concat" matrices that name themselves or each other, and
    // points, distances and builds that depend on each other in a ring.
    QTest::newRow("concat of itself") << QStringLiteral(
        R"(<rect id="r" width="5" height="5"/><logic>)"
        R"(<define id="DEP0" type="point" method="null" para1="1" para2="1"/>)"
        R"(<define id="m" type="matrix" method="concat" para1="m" para2="m"/>)"
        R"(<editor id="DEP0" result="posTran_DEP0 transform_m,r"/></logic>)");
    // m1 and m2 need each other, while mt follows DEP0 and feeds a new matrix into the ring
    // whenever the point is dragged.
    QTest::newRow("concat ring of two") << QStringLiteral(
        R"(<rect id="r" width="5" height="5"/><logic>)"
        R"(<define id="DEP0" type="point" method="null" para1="1" para2="1"/>)"
        R"(<define id="m1" type="matrix" method="concat" para1="m2" para2="m2"/>)"
        R"(<define id="m2" type="matrix" method="concat" para1="m1" para2="mt"/>)"
        R"(<define id="mt" type="matrix" method="translate" para1="DEP0"/>)"
        R"(<editor id="DEP0" result="posTran_DEP0 transform_m1,r transform_m2,r"/></logic>)");
    // m3 names m1 directly and twice more through m2, so following every reference would branch at
    // each round instead of merely going in a circle. mr turns from DEP0 to DEP0, a direction of
    // length 0.
    QTest::newRow("concat ring of three")
        << QStringLiteral(R"(<rect id="r" width="5" height="5"/><logic>)"
                          R"(<define id="DEP0" type="point" method="null" para1="1" para2="1"/>)"
                          R"(<define id="m1" type="matrix" method="concat" para1="m3" para2="mr"/>)"
                          R"(<define id="m2" type="matrix" method="concat" para1="m1" para2="m1"/>)"
                          R"(<define id="m3" type="matrix" method="concat" para1="m2" para2="m1"/>)"
                          R"(<define id="mr" type="matrix" method="rotate" para1="DEP0" para2="DEP0"/>)"
                          R"(<editor id="DEP0" result="posTran_DEP0 transform_m3,r"/></logic>)");
    // The three points each depend on the other two, d takes the maximum of itself, e divides by
    // itself, b contains itself, and c and c2 contain each other. The editor then sets off
    // evaluation from several places in the ring.
    QTest::newRow("point ring") << QStringLiteral(
        R"(<logic><define id="DEP0" type="point" method="middle" para1="p2" para2="p3"/>)"
        R"(<define id="p2" type="point" method="middle" para1="DEP0" para2="p3"/>)"
        R"(<define id="p3" type="point" method="rotate" para1="p2" para2="DEP0" para3="1e38"/>)"
        R"(<define id="d" type="dis" method="max" para1="d" para2="d"/>)"
        R"(<define id="e" type="dis" method="rateOfDis" para1="d" para2="e"/>)"
        R"(<editor id="DEP0" result="posTran_DEP0 recaculate_p2 assignValue_p3,DEP0"/>)"
        R"(<build id="b" process="M_DEP0 SAME_b L_p2"/>)"
        R"(<build id="c" process="SAME_c2"/><build id="c2" process="SAME_c"/></logic>)");
    // The group and the build share the id g, so SAME_g can lead to the group or back to the build
    // itself.
    QTest::newRow("group in a build of itself")
        << QStringLiteral(R"(<g id="g"><rect id="r" width="5" height="5"/></g><logic>)"
                          R"(<build id="g" process="SAME_g"/></logic>)");
    // x names a part, a point and a build. DEP0 is defined as a point and as a distance and has
    // two editors, so what a lookup finds depends on the kind asked for and on the order.
    QTest::newRow("duplicate ids") << QStringLiteral(
        R"(<rect id="x" width="5" height="5"/><logic>)"
        R"(<define id="x" type="point" method="null" para1="1" para2="1"/>)"
        R"(<define id="DEP0" type="point" method="null" para1="1" para2="1"/>)"
        R"(<define id="DEP0" type="dis" method="twoPoint" para1="x" para2="DEP0"/>)"
        R"(<editor id="DEP0" result="posTran_x"/><editor id="DEP0" result="posTran_DEP0"/>)"
        R"(<build id="x" process="SAME_x"/></logic>)");
}

void tst_Hostile::templates()
{
    QFETCH(QString, content);
    // Declared before the item, so it is destroyed after it: loading, the checks and the
    // destruction of the item all fall within the bound.
    const Watchdog watchdog(QTest::currentDataTag());
    TestItem t(collectionOf(QStringLiteral("T"), withWitness(content)), QStringLiteral("T"));
    // runCase gets the parsed collection too, because it makes its second item from the same
    // document.
    runCase(t.document.documentElement(), t.item);
}

void tst_Hostile::large_data()
{
    QTest::addColumn<int>("build");
    // Stored as int because Build is not declared to the meta-type system; large turns it back.
    QTest::newRow("groups nested 100,000 deep") << int(Build::DeepGroups);
    QTest::newRow("1,000,000 definitions") << int(Build::ManyDefinitions);
}

void tst_Hostile::large()
{
    QFETCH(int, build);
    // Starts before the document is built, so that time counts as well.
    const Watchdog watchdog(QTest::currentDataTag());
    QDomDocument document;
    buildLarge(document, Build(build));
    auto item = std::make_unique<VelDisciplineItem>(document.documentElement(), QStringLiteral("T"));
    VelVectorium* engine = item->getEngine();
    if (Build(build) == Build::DeepGroups) {
        // The witness path and the outermost group, which holds every level.
        QCOMPARE(engine->getParts().size(), 2);
        // Part 0 is the witness path, which buildLarge puts in first.
        VelSVGPartElement* part = engine->getParts().at(1);
        int levels = 0;
        // Goes down in a loop and not by recursion, for the sake of the depth. The cast gives null
        // at the first part that is no group, and that has to be the rectangle.
        while (auto* group = qobject_cast<VelSVGPartGroup*>(part)) {
            QCOMPARE(group->getChildren().size(), 1);
            // Safe to index, as the line above has made sure of exactly one child.
            part = group->getChildren().at(0);
            ++levels;
        }
        QCOMPARE(levels, deepGroupLevels);
        QCOMPARE(part->getId(), QStringLiteral("deepest"));
    } else {
        // The 4 are wA, wB, wLine and wDis of the witness; wBuild is a build and not counted among
        // the definitions.
        QCOMPARE(engine->getDefines().size(), manyDefinitions + 4);
    }
    runCase(document.documentElement(), item);
}

void tst_Hostile::savedState_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // The 14 keys and 14 values make 196 rows, and the strings for Control below add 10.
    for (const char* key : stateKeys)
        for (const auto& wrong : wrongJsonValues())
            QTest::addRow("%s = %s", key, qPrintable(wrong.first)) << QString::fromLatin1(key) << wrong.second;
    // Control is saved as coordinates separated by commas. These strings are of the right JSON
    // type but hold numbers that are not finite, too few or too many of them, empty fields or
    // letters; negative zero is a valid value that must pass through unharmed.
    for (const char* control :
         {"nan,nan", "inf,-inf", "1e38,1e38,1e38,1e38", "1e39,0", "3,4,nan", "", ",,,", "1", "a,b", "-0,-0"})
        QTest::addRow(R"(Control "%s")", control) << QStringLiteral("Control") << QJsonValue(QLatin1String(control));
}

// A wrong value under one key of an otherwise sound saved state: the item
// keeps what that key would have set, and nothing becomes NaN.
void tst_Hostile::savedState()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    const Watchdog watchdog(QTest::currentDataTag());
    TestItem source(collectionOf(QStringLiteral("T"), withWitness(scene())), QStringLiteral("T"));
    source.item->directCreateItem({});
    // The drag makes the saved state differ from the template, so restoring it has something to do
    // besides the wrong key.
    source.item->setParameters(QStringLiteral("DEP0"), QPointF(40, 30));
    QJsonObject saved;
    source.item->getJSONObj(saved);
    // insert replaces the value if the key was saved and adds the key if it was not, so keys
    // missing from an ordinary state are tried too.
    saved.insert(key, value);

    // A fresh item from the same template, so nothing left over from the drag can hide a value
    // that was not restored properly.
    TestItem t(collectionOf(QStringLiteral("T"), withWitness(scene())), QStringLiteral("T"));
    t.item->fromJSONObj(saved);
    QVERIFY2(finitecheck::firstNonFinite(*t.item).isEmpty(), qPrintable(finitecheck::firstNonFinite(*t.item)));
    // Checked straight after restoring, before the drags of runCase could disturb anything.
    checkWitness(t.engine());
    // The item is now used as any other: whatever it took over from the wrong state must survive
    // drags and be fit to be saved and restored again.
    runCase(t.document.documentElement(), t.item);
}

void tst_Hostile::everySample_data()
{
    QTest::addColumn<QString>("type");
    QDomDocument document;
    // An empty text from samples does not parse, so an unreadable file fails here and does not
    // leave the test without rows.
    QVERIFY(document.setContent(samples()));
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        QTest::newRow(qPrintable(e.attribute(QStringLiteral("id")))) << e.attribute(QStringLiteral("id"));
}

// Every sample type: ordinary and hostile drags of each control point, then
// extreme moves, turns and scalings, store nothing that is not finite.
void tst_Hostile::everySample()
{
    QFETCH(QString, type);
    const Watchdog watchdog(QTest::currentDataTag());
    TestItem t(samples(), type);
    // exercise loops over the editors, so for a type without control points it would pass without
    // dragging anything.
    QVERIFY(!t.engine()->getEditors().isEmpty());
    exercise(*t.item);
}

void tst_Hostile::samplesWithHostileState_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("json");
    // Several wrong values in one state, where savedState changes one key at a time. They include
    // a matrix of zeros, which cannot be inverted, a box of negative size, and an angle that fits
    // a double but not single precision.
    const QByteArray states[] = {
        R"({"Control":"nan,inf,1e38,-1e38","Plinth_DataMatrix":[1e38,0,0,1e38,1e38,0]})",
        R"({"Plinth_DataMatrix":[0,0,0,0,0,0],"Plinth_BoundingBox":[0,0,-5,-5]})",
        R"({"Plinth_RotationAngle":1e300,"Plinth_State":-7,"Plinth_BorderWidth":-1e30})",
        R"({"Control":5,"Plinth_Matrix":"x","ArtObj_Color0":[],"ArtObj_Width":"1e39"})",
        R"({"Discipline_xCreate":"1e38","Discipline_yCreate":"nan","BoundingBox":"1,2,nan,4"})"};
    // Three types with five states each give 15 rows.
    const char* const types[] = {"VelChemistryShaobei", "VelChemistryTiejiatai", "VelPhysicsTanHuang"};
    for (const char* type : types)
        for (int i = 0; i < int(sizeof(states) / sizeof(states[0])); ++i)
            QTest::addRow("%s state %d", type, i) << QString::fromLatin1(type) << states[i];
}

void tst_Hostile::samplesWithHostileState()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, json);
    const Watchdog watchdog(QTest::currentDataTag());
    const QString xml = samples();
    QVERIFY(!xml.isEmpty());
    TestItem t(xml, type);
    QVERIFY(!t.engine()->getEditors().isEmpty());
    QJsonObject state = QJsonDocument::fromJson(json).object();
    // A mistake in one of the JSON literals would parse to an empty object, and the case would
    // then restore nothing and still pass.
    QVERIFY(!state.isEmpty());
    t.item->fromJSONObj(state);
    QVERIFY2(finitecheck::firstNonFinite(*t.item).isEmpty(), qPrintable(finitecheck::firstNonFinite(*t.item)));
    // The item starts from whatever the hostile state left, so the drags and transforms work on
    // that and not on the template's values.
    exercise(*t.item);
}

// Decides how the argument of a row is read: Turn takes x as degrees and ignores y, Scale takes a
// factor for each axis, and Move takes an offset.
enum class Transform
{
    Turn,
    Scale,
    Move
};

void tst_Hostile::placementLimits_data()
{
    QTest::addColumn<int>("transform");
    QTest::addColumn<QPointF>("argument");
    QTest::addColumn<int>("repeat");
    // True when the placement must be what it was before, false when it must have changed. The
    // rows with false keep an item from passing by refusing everything.
    QTest::addColumn<bool>("kept");
    // Found by fuzzing: degrees times pi overflowed single precision, and
    // the turn became NaN.
    QTest::newRow("turn by 3.4e38 degrees") << int(Transform::Turn) << QPointF(3.4e38, 0) << 1 << false;
    // Found by fuzzing: repeated scalings overflowed the placement.
    QTest::newRow("scaling by 1e38, repeated") << int(Transform::Scale) << QPointF(1e38, 1e38) << 9 << true;
    // A single step well inside single precision, so it is the coordinate limit that stops it and
    // not an overflow.
    QTest::newRow("scaling past the limit") << int(Transform::Scale) << QPointF(1e6, 1e6) << 1 << true;
    // Finite but almost zero: the box would shrink to nothing and the matrix could hardly be
    // inverted, so this is refused as well.
    QTest::newRow("scaling to nothing") << int(Transform::Scale) << QPointF(1e-38, 1e-38) << 1 << true;
    QTest::newRow("move past the limit") << int(Transform::Move) << QPointF(3e38, -3e38) << 2 << true;
    // The counterpart to the row above: 1e5 in each direction has to go through and change the
    // placement.
    QTest::newRow("move within the limit") << int(Transform::Move) << QPointF(1e5, -1e5) << 1 << false;
}

// A move, turn or scaling that would leave the coordinate limit keeps the
// placement as it was; nothing becomes NaN either way.
void tst_Hostile::placementLimits()
{
    QFETCH(int, transform);
    QFETCH(QPointF, argument);
    QFETCH(int, repeat);
    QFETCH(bool, kept);
    TestItem t(samples(), QStringLiteral("VelChemistryShaobei"));
    VelDisciplineItem& item = *t.item;
    item.directCreateItem({});
    // Taken after directCreateItem, so only the transforms below can make a difference.
    const QMatrix data = item.getDataMatirx();
    const QRectF box = item.getBoundingBox();
    const float angle = item.getRotationAngle();
    // The centre is read anew in every round, so a repeated scaling works on the box as the
    // previous round left it.
    for (int i = 0; i < repeat; ++i) {
        switch (Transform(transform)) {
        case Transform::Turn:
            item.rotate(item.getBoundingBox().center(), float(argument.x()));
            break;
        case Transform::Scale:
            item.scale(item.getBoundingBox().center(), float(argument.x()), float(argument.y()));
            break;
        case Transform::Move:
            item.translate(float(argument.x()), float(argument.y()));
            break;
        }
    }
    QVERIFY2(finitecheck::firstNonFinite(item).isEmpty(), qPrintable(finitecheck::firstNonFinite(item)));
    QVERIFY(std::isfinite(item.getRotationAngle()));
    QVERIFY(finitecheck::finite(item.matrix()));
    // The placement may be finite while a point mapped through it is not, so the control points
    // are checked in the parent's coordinates too.
    for (VelSVGElement* editor : item.getEngine()->getEditors())
        QVERIFY(finitecheck::finite(item.getParameters(editor->getId()).toPointF()));
    // A kept placement needs all three values unchanged, whereas a single changed one is enough to
    // satisfy a row with false.
    QCOMPARE(item.getDataMatirx() == data && item.getBoundingBox() == box && item.getRotationAngle() == angle, kept);
}

void tst_Hostile::savedPlacementLimits_data()
{
    QTest::addColumn<QByteArray>("json");
    // Found by fuzzing: finite and invertible, but the box overflowed.
    QTest::newRow("matrix entry 1e285") << QByteArray(R"({"Plinth_DataMatrix":[1e-38,0,0,1e285,38,38]})");
    // The matrix is a plain identity apart from the offset of 1e8, which is an ordinary number for
    // single precision; only the coordinate limit rules it out.
    QTest::newRow("offset past the limit") << QByteArray(R"({"Plinth_DataMatrix":[1,0,0,1,1e8,0]})");
    // The entries themselves are moderate. The limit is passed only once the box is multiplied by
    // them, so checking the matrix alone would not be enough.
    QTest::newRow("scale that puts the box past the limit") << QByteArray(R"({"Plinth_DataMatrix":[1e6,0,0,1e6,0,0]})");
}

// A saved placement beyond the coordinate limit is not taken over: the item
// keeps the placement it had.
void tst_Hostile::savedPlacementLimits()
{
    QFETCH(QByteArray, json);
    TestItem t(samples(), QStringLiteral("VelChemistryShaobei"));
    VelDisciplineItem& item = *t.item;
    item.directCreateItem({});
    // The placement that must survive, read after directCreateItem and before the state is
    // offered.
    const QMatrix data = item.getDataMatirx();
    const QRectF box = item.getBoundingBox();
    QJsonObject state = QJsonDocument::fromJson(json).object();
    QVERIFY(!state.isEmpty());
    item.fromJSONObj(state);
    QVERIFY2(finitecheck::firstNonFinite(item).isEmpty(), qPrintable(finitecheck::firstNonFinite(item)));
    // The state names only the matrix, so the box must still be the one that goes with the matrix
    // that was kept.
    QCOMPARE(item.getDataMatirx(), data);
    QVERIFY(testutil::fuzzyEqual(item.getBoundingBox(), box));
}

// The cases paint text and use graphics items, which need a GUI application object.
QTEST_MAIN(tst_Hostile)
#include "tst_hostile.moc"
