// Builds against the installed package only: screens an inline template and
// creates an item from it, restores colours, drags its control point, renders it into an
// image and checks pixels; creates an item through the installed plug-in;
// then drives a beaker of the installed sample collection on a scene through
// the convenience members. Exits non-zero when a check failed.

#include <VelDiscipline/VelDisciplineItem.h>
#include <VelDiscipline/VelDocumentScreen.h>

#include <IVelPlugin.h>
#include <IVelPrimitiveItem.h>

#include <QApplication>
#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A 80 x 50 box whose lower right corner DEP0 can be dragged.
const char* const collectionXml = R"(<collection>
  <type id="ConsumerBox">
    <logic>
      <define id="a" type="point" method="null" para1="10" para2="10"/>
      <define id="b" type="point" method="null" para1="90" para2="10"/>
      <define id="DEP0" type="point" method="null" para1="90" para2="60"/>
      <define id="d" type="point" method="null" para1="10" para2="60"/>
      <build id="box" process="M_a L_b L_DEP0 L_d L_a"/>
      <editor id="DEP0" result="posTran_DEP0"/>
    </logic>
  </type>
</collection>)";

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "consumer: FAILED: %s\n", what);
        ++failures;
    }
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

// A beaker of the installed collection on a scene: control points by name
// in scene coordinates, colours, saving and restoring by value, and the
// change notification.
void installedCollection()
{
    QFile file(QStringLiteral(VEL_TEMPLATES_DIR "/samples.xml"));
    QDomDocument samples;
    check(file.open(QIODevice::ReadOnly) && samples.setContent(&file), "the installed collection reads");
    const QString type = QStringLiteral("VelChemistryShaobei");
    QGraphicsScene scene;
    auto* beaker = new VelDisciplineItem(samples.documentElement(), type);
    scene.addItem(beaker);
    int changes = 0;
    QObject::connect(beaker, &VelDisciplineItem::changed, [&changes]() { ++changes; });

    check(beaker->controlPoints() == QStringList({QStringLiteral("DEP0"), QStringLiteral("DEP1")}),
          "the beaker's control points");
    beaker->setPos(100, 50);
    check(beaker->pos() == QPointF(0, 0) && near(beaker->controlPoint(QStringLiteral("DEP0")), QPointF(100, 105)),
          "a position moves the placement");
    const QPointF raised(100, 85);
    check(beaker->moveControlPoint(QStringLiteral("DEP0"), raised), "the level is raised");
    check(near(beaker->controlPoint(QStringLiteral("DEP0")), raised), "the level is where it was moved");
    check(!beaker->moveControlPoint(QStringLiteral("DEP0"), QPointF(100, 400)), "a level below the floor is refused");
    beaker->setColors(QColor(20, 40, 90), QColor(), QColor(70, 150, 235));
    check(changes == 4, "one notification per call");

    const QJsonObject saved = beaker->saved();
    auto* copy = new VelDisciplineItem(samples.documentElement(), type);
    scene.addItem(copy);
    check(copy->restore(saved), "the saved state is taken whole");
    check(saved.value(QStringLiteral("Control")).isString(), "restoring leaves its argument");
    check(near(copy->controlPoint(QStringLiteral("DEP0")), raised), "the copy has the raised level");
    check(copy->getColorInfo(QStringLiteral("liquid"), QStringLiteral("ArtObj_LiquidColor")) == QColor(70, 150, 235),
          "the copy has the liquid colour");
    scene.clear();
}

QImage render(VelDisciplineItem& item)
{
    QImage image(120, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // Untrusted text is screened before QDom sees it.
    check(VelDocumentScreen::screen(QByteArray(collectionXml)).accepted(), "the screen accepts the inline template");
    check(!VelDocumentScreen::screen(QByteArray("<c><t>")).accepted(), "the screen refuses malformed text");
    QDomDocument document;
    check(document.setContent(QString::fromUtf8(collectionXml)), "the inline template parses");
    const QDomElement collection = document.documentElement();

    VelDisciplineItem item(collection, QStringLiteral("ConsumerBox"));
    QJsonObject state{{QStringLiteral("ArtObj_Color1"), QStringLiteral("255,255,0,0")},
                      {QStringLiteral("ArtObj_Width"), QStringLiteral("4")}};
    item.fromJSONObj(state);

    const QColor outline(0, 127, 255);
    QImage image = render(item);
    check(image.pixelColor(50, 35) == QColor(Qt::red), "the restored fill colour inside the box");
    check(image.pixelColor(10, 35) == outline, "the default outline colour on the left edge");
    check(image.pixelColor(50, 80) == QColor(Qt::white), "nothing below the box");

    // A drag step of the control point by name, in item coordinates.
    item.setParameters(QStringLiteral("DEP0"), QPointF(90, 85));
    check(item.getParameters(QStringLiteral("DEP0")).toPointF() == QPointF(90, 85), "the control point moved");
    image = render(item);
    check(image.pixelColor(85, 75) == QColor(Qt::red), "the dragged corner widens the fill");

    QJsonObject saved;
    item.getJSONObj(saved);
    check(saved.value(QStringLiteral("Control")).toString() == QStringLiteral("90,85"), "the saved control point");

    // The installed plug-in, loaded the way a host loads it.
    QPluginLoader loader(QStringLiteral(VEL_PLUGIN_FILE));
    auto* plugin = qobject_cast<IVelPlugin*>(loader.instance());
    check(plugin != nullptr, "the installed plug-in loads");
    if (plugin) {
        plugin->setTemplateCollection(collection);
        IVelPrimitiveItem* created = nullptr;
        plugin->createPrimitiveItem(QStringLiteral("ConsumerBox"), QJsonObject(), &created);
        std::unique_ptr<IVelPrimitiveItem> owned(created);
        check(owned && owned->getItemType() == QStringLiteral("ConsumerBox"), "the plug-in creates the item");
    }

    installedCollection();

    if (failures == 0)
        std::puts("consumer: all checks passed");
    return failures == 0 ? 0 : 1;
}
