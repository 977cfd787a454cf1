// Saving and restoring: the framework's calls, which write into and read
// from the host's object, and the by-value pair.

#include "example.h"

#include <VelDisciplineItem.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using example::check;
using example::near;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile file(example::collectionFile());
    QDomDocument document;
    check(file.open(QIODevice::ReadOnly) && document.setContent(&file), "the collection reads");
    const QDomElement collection = document.documentElement();
    const QString type = QStringLiteral("VelChemistryShaobei");
    VelDisciplineItem item(collection, type);
    item.translate(120, 40);
    item.setParameters(QStringLiteral("DEP0"), item.getParameters(QStringLiteral("DEP0")).toPointF() - QPointF(0, 20));

    //! [save]
    QJsonObject json{{QStringLiteral("Host_Layer"), 2}}; // the host's own keys stay beside the item's
    item.getJSONObj(json);

    VelDisciplineItem restored(collection, type); // a new item of the same type
    QJsonObject state = json;
    restored.fromJSONObj(state); // may change its argument: a "Control" string becomes an array
    //! [save]
    check(json.value(QStringLiteral("Host_Layer")).toInt() == 2, "the host's key stays");
    check(json.value(QStringLiteral("Control")).isString(), "saved control points are a string");
    check(state.value(QStringLiteral("Control")).isArray(), "restoring turns them into an array");
    check(near(restored.controlPoint(QStringLiteral("DEP0")), item.controlPoint(QStringLiteral("DEP0"))),
          "the restored level");

    //! [by-value]
    const QJsonObject saved = item.saved(); // what getJSONObj writes into an empty object
    VelDisciplineItem copy(collection, type);
    if (!copy.restore(saved)) // `saved` is left as it is
        qWarning("some saved values were refused; the item kept its own there");
    //! [by-value]
    check(saved.value(QStringLiteral("Control")).isString(), "restore() leaves its argument");
    check(copy.saved() == item.saved(), "the copy saves what the item saves");

    QJsonObject broken = saved;
    broken.insert(QStringLiteral("ArtObj_LiquidColor"), QStringLiteral("300,0,0"));
    VelDisciplineItem refused(collection, type);
    check(!refused.restore(broken), "a colour with a channel of 300 is refused");
    return example::result("saving");
}
