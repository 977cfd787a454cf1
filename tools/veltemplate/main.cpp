// veltemplate: loads and evaluates every type of a template collection and
// prints, per type, what the engine made of it.

#include "VelDisciplineItem.h"
#include "VelVectorium.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltemplate"));
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load and evaluate the types of a template collection."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("summary"), QStringLiteral("Subcommand: summary."));
    parser.addPositionalArgument(QStringLiteral("collection"), QStringLiteral("Template collection (XML)."));
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2 || args.at(0) != QLatin1String("summary")) {
        err << "usage: veltemplate summary COLLECTION\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "veltemplate: cannot read " << args.at(1) << ": " << file.errorString() << "\n";
        return 2;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &message, &line, &column)) {
        err << args.at(1) << ":" << line << ":" << column << ": error: " << message << "\n";
        return 2;
    }
    const QDomElement collection = document.documentElement();
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString type = entry.attribute(QStringLiteral("id"));
        VelDisciplineItem item(collection, type);
        const VelVectorium* engine = item.getEngine();
        out << type << ": parts " << engine->getParts().size() << ", definitions " << engine->getDefines().size()
            << ", editors " << engine->getEditors().size() << ", builds " << engine->getBuilds().size() << ", texts "
            << engine->getTexts().size() << "\n";
    }
    return 0;
}
