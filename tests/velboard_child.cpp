// velboard as the recovery test runs it in a child process: velboard's own
// start, with a teacher who places an item and then waits to be killed, or
// who takes the offered board and saves it.
//
//   VELBOARD_CHILD=change  VELBOARD_CHILD_OUT=FILE: places a beaker with a
//       tap, writes the board's records to FILE, waits.
//   VELBOARD_CHILD=restore VELBOARD_CHILD_OUT=FILE: answers the offer to
//       restore with Yes, saves the restored board to FILE and quits.
//   VELBOARD_CHILD=list VELBOARD_CHILD_OUT=FILE: writes what the command
//       line opened (collections, board, types on it) as JSON to FILE, quits.
//   VELBOARD_CHILD=write VELBOARD_CHILD_OUT=FILE: writes a board of 40 KB
//       to FILE as a save does, without a window; exit code 0 when the
//       save reports success, else 3 with the message on stderr.

#include "VelBoardFile.h"
#include "VelBoardPalette.h"
#include "VelBoardScene.h"
#include "VelBoardStartup.h"
#include "VelBoardView.h"
#include "VelBoardWindow.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

void answerYes()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(QMessageBox::Yes)->click();
        return;
    }
    QTimer::singleShot(20, answerYes);
}

void place(VelBoardWindow& window, const QString& out)
{
    window.setRecoveryPause(100);
    window.palette()->choose(QStringLiteral("VelChemistryShaobei"));
    const QPoint tap = window.view()->viewport()->mapTo(&window, QPoint(300, 250));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, tap);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, tap);
    QString error;
    if (!VelBoardFile::write(out, window.board()->records(), &error))
        qFatal("%s", qPrintable(error));
}

// The offer comes in a modal loop of its own: the board is restored once it
// has been answered.
void saveWhenRestored(VelBoardWindow& window, const QString& out)
{
    QTimer::singleShot(20, &window, [&window, out] {
        if (QApplication::activeModalWidget() || !window.isModified()) {
            saveWhenRestored(window, out);
            return;
        }
        QString error;
        if (!window.saveBoard(out, &error))
            qFatal("%s", qPrintable(error));
        window.close();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray mode = qgetenv("VELBOARD_CHILD");
    const QString out = QString::fromLocal8Bit(qgetenv("VELBOARD_CHILD_OUT"));
    if (mode == "write") {
        VelBoardRecord record;
        record.type = QStringLiteral("VelChemistryShaobei");
        record.state.insert(QStringLiteral("note"), QString(40 * 1024, QLatin1Char('x')));
        QString error;
        if (VelBoardFile::write(out, {record}, &error))
            return 0;
        fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    return VelBoardStartup::run(argc, argv, QStringLiteral(VEL_PLUGIN_FILE), [mode, out](VelBoardWindow& window) {
        if (mode == "change") {
            QTimer::singleShot(0, &window, [&window, out] { place(window, out); });
        } else if (mode == "list") {
            QJsonArray types;
            for (const VelBoardRecord& record : window.board()->records())
                types.append(record.type);
            const QJsonObject opened{
                {QStringLiteral("collections"), QJsonArray::fromStringList(window.collectionPaths())},
                {QStringLiteral("board"), window.boardPath()},
                {QStringLiteral("types"), types}};
            QFile file(out);
            if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(opened).toJson()) < 0)
                qFatal("cannot write %s", qPrintable(out));
            file.close();
            QTimer::singleShot(0, &window, &QWidget::close);
        } else if (mode == "restore") {
            answerYes();
            saveWhenRestored(window, out);
        }
    });
}
