// An item painted into Qt's SVG generator, which writes no clip paths,
// read back with Qt's SVG renderer: it must show what the raster shows,
// the liquid inside the vessel's outline included.

#include "testutil.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <functional>

namespace {

QString samples()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A glass whose liquid level is on its left wall; the liquid's rectangle
// is as wide as the glass's box and reaches above the level.
const QString cupTemplate = QStringLiteral(R"(<path id="glass" d="M0,0L10,80L50,80L60,0"/>
<logic>
  <define id="pTL" type="point" method="oneOf" para1="glass:0"/>
  <define id="pBL" type="point" method="oneOf" para1="glass:1"/>
  <define id="wall" type="line" method="lineWithTwoPt" para1="pTL" para2="pBL"/>
  <define id="DEP0" type="point" method="null" para1="5" para2="40"/>
  <build id="body" process="SAME_glass"/>
  <editor id="DEP0" special="liquid:body" dir="wall" result="posTran_DEP0"/>
</logic>)");

const QSize pictureSize(200, 200);

// The item at the middle of the picture, scaled up so that the wall is
// many pixels long.
QTransform placement(VelDisciplineItem* item)
{
    const QRectF box = item->sceneBoundingRect();
    const qreal zoom = 160.0 / std::max(box.width(), box.height());
    const QMatrix m = item->matrix();
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()) *
           QTransform::fromTranslate(-box.center().x(), -box.center().y()) * QTransform::fromScale(zoom, zoom) *
           QTransform::fromTranslate(pictureSize.width() / 2.0, pictureSize.height() / 2.0);
}

void paintItem(VelDisciplineItem* item, QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(placement(item));
    item->paint(&painter, nullptr, nullptr);
}

QImage raster(VelDisciplineItem* item)
{
    QImage image(pictureSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintItem(item, painter);
    return image;
}

QByteArray svg(VelDisciplineItem* item)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(pictureSize);
    generator.setViewBox(QRect(QPoint(0, 0), pictureSize));
    {
        QPainter painter(&generator);
        paintItem(item, painter);
    }
    return buffer.data();
}

QImage rasterised(const QByteArray& document)
{
    QImage image(pictureSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), pictureSize));
    return image;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Comparison
{
    int differing = 0;      // pixels that differ beyond antialiasing
    int liquidOutside = 0;  // liquid-coloured pixels of the SVG that the raster shows otherwise
    int liquidInRaster = 0; // liquid-coloured pixels of the raster
};

// Antialiased edges differ by a shade; a pixel that changes colour
// outright differs by more than half the range.
Comparison compare(const QImage& png, const QImage& fromSvg, const QColor& liquid)
{
    Comparison c;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y);
            const QRgb b = fromSvg.pixel(x, y);
            if (channelDistance(a, b) > 128)
                ++c.differing;
            const bool liquidA = channelDistance(a, liquid.rgb()) < 16;
            const bool liquidB = channelDistance(b, liquid.rgb()) < 16;
            c.liquidInRaster += liquidA;
            c.liquidOutside += liquidB && !liquidA && channelDistance(a, b) > 64;
        }
    }
    return c;
}

using Arrange = std::function<void(VelDisciplineItem&)>;

} // namespace

Q_DECLARE_METATYPE(Arrange)

class tst_SvgExport : public QObject
{
    Q_OBJECT

private slots:
    void liquidStaysInside_data();
    void liquidStaysInside();
    void coverClipKept();
};

void tst_SvgExport::liquidStaysInside_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Arrange>("arrange");
    const QString cup = testutil::collectionOf(QStringLiteral("Cup"), cupTemplate);
    const Arrange asMade = [](VelDisciplineItem&) {};
    QTest::newRow("slanted glass") << cup << "Cup" << asMade;
    QTest::newRow("slanted glass, turned and moved") << cup << "Cup" << Arrange([](VelDisciplineItem& i) {
        i.rotate(i.getBoundingBox().center(), 25);
        i.translate(40, -10);
    });
    QTest::newRow("slanted glass, level raised") << cup << "Cup" << Arrange([](VelDisciplineItem& i) {
        i.setParameters(QStringLiteral("DEP0"), i.getParameters(QStringLiteral("DEP0")).toPointF() - QPointF(0, 25));
    });
    const QString collection = samples();
    QTest::newRow("beaker") << collection << "VelChemistryShaobei" << asMade;
    QTest::newRow("beaker, tilted") << collection << "VelChemistryShaobei"
                                    << Arrange([](VelDisciplineItem& i) { i.rotate(QPointF(0, 0), -20); });
    QTest::newRow("test tube") << collection << "VelChemistryShiguan" << asMade;
}

void tst_SvgExport::liquidStaysInside()
{
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(Arrange, arrange);
    QVERIFY(!xml.isEmpty());
    testutil::TestItem t(xml, type);
    VelDisciplineItem* item = t.item.get();
    const QColor liquid(0, 0, 255);
    item->setColors(QColor(0, 0, 0), QColor(), liquid);
    item->setBorderWidth(1);
    arrange(*item);

    const QImage png = raster(item);
    const QImage fromSvg = rasterised(svg(item));
    QVERIFY(!fromSvg.isNull());
    const Comparison c = compare(png, fromSvg, liquid);
    // The picture has liquid to compare; the SVG shows none where the
    // raster has none, and nothing else differs beyond antialiasing.
    QVERIFY2(c.liquidInRaster > 500, qPrintable(QString::number(c.liquidInRaster)));
    QVERIFY2(c.liquidOutside == 0, qPrintable(QStringLiteral("%1 liquid pixels outside").arg(c.liquidOutside)));
    QVERIFY2(c.differing <= 40, qPrintable(QStringLiteral("%1 pixels differ").arg(c.differing)));
}

// Over a cover layer the liquid also stays inside the clip that the host
// set, in the SVG as on the raster.
void tst_SvgExport::coverClipKept()
{
    testutil::TestItem t(testutil::collectionOf(QStringLiteral("Cup"), cupTemplate), QStringLiteral("Cup"));
    VelDisciplineItem* item = t.item.get();
    const QColor liquid(0, 0, 255);
    // The SVG generator keeps no clip for the outline either: a white one
    // leaves only the liquid to compare.
    item->setColors(Qt::white, QColor(), liquid);
    item->setParameters(QStringLiteral("ID_ITEM_COVER_LAYER"), true);
    const auto paintClipped = [item](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(placement(item));
        // The host's clip: the right half of the glass.
        painter.setClipRect(QRectF(30, -10, 40, 100));
        item->paint(&painter, nullptr, nullptr);
    };
    QImage png(pictureSize, QImage::Format_ARGB32);
    png.fill(Qt::white);
    {
        QPainter painter(&png);
        paintClipped(painter);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(pictureSize);
    generator.setViewBox(QRect(QPoint(0, 0), pictureSize));
    {
        QPainter painter(&generator);
        paintClipped(painter);
    }
    const Comparison c = compare(png, rasterised(buffer.data()), liquid);
    QVERIFY2(c.liquidInRaster > 500, qPrintable(QString::number(c.liquidInRaster)));
    QVERIFY2(c.liquidOutside == 0, qPrintable(QStringLiteral("%1 liquid pixels outside").arg(c.liquidOutside)));
    QVERIFY2(c.differing <= 40, qPrintable(QStringLiteral("%1 pixels differ").arg(c.differing)));
}

QTEST_MAIN(tst_SvgExport)
#include "tst_svgexport.moc"
