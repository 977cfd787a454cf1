/*
 * Declares the command-line options that change an item before it is used, and turns their text
 * into plain values. The same option objects serve both steps: addOptions() registers them, and
 * after the parser has run, read() looks their values up. The values are then applied elsewhere,
 * by VelItemSession::apply().
 */
#include "VelItemOptions.h"

#include "VelToolCommand.h"

VelItemOptions::VelItemOptions()
    : stateOption(QStringLiteral("state"), tr("Restore this saved state (JSON) first, with fromJSONObj."),
                  QStringLiteral("file.json")),
      dragOption(QStringLiteral("drag"),
                 tr("One drag step of control point NAME to (X, Y) in item coordinates; repeatable, "
                    "applied in order."),
                 QStringLiteral("NAME=X,Y")),
      rotateOption(QStringLiteral("rotate"), tr("Rotate the item by DEG degrees about its centre."),
                   QStringLiteral("DEG")),
      scaleOption(QStringLiteral("scale"), tr("Scale the item by SX and SY about its centre."), QStringLiteral("SX,SY"))
{}

void VelItemOptions::addOptions(QCommandLineParser& parser) const
{
    parser.addOption(stateOption);
    parser.addOption(dragOption);
    parser.addOption(rotateOption);
    parser.addOption(scaleOption);
}

// Meant for one call per object, since drags are appended to the list and not replaced. On failure
// the fields read so far keep their new values, so the object should not be used then.
bool VelItemOptions::read(const QCommandLineParser& parser, QString& error)
{
    stateFile = parser.value(stateOption);
    for (const QString& text : parser.values(dragOption)) {
        // Splits at the first equals sign: "DEP0=30,10" gives the name "DEP0" and the pair
        // "30,10". An index of -1 means there is no sign and 0 means an empty name; both are
        // refused.
        const int equals = text.indexOf(QLatin1Char('='));
        double x = 0.0;
        double y = 0.0;
        if (equals <= 0 || !VelToolCommand::readPair(text.mid(equals + 1), x, y)) {
            error = tr("%1 needs %2, not \"%3\"").arg(QStringLiteral("--drag"), QStringLiteral("NAME=X,Y"), text);
            return false;
        }
        drags.append({text.left(equals), QPointF(x, y)});
    }
    // The flag, not the angle, says whether to rotate, so an explicit 0 still counts as given. If
    // the option is repeated, value() returns the last one.
    rotates = parser.isSet(rotateOption);
    if (rotates && !VelToolCommand::readNumber(parser.value(rotateOption), angle)) {
        error =
            tr("%1 needs a number of degrees, not \"%2\"").arg(QStringLiteral("--rotate"), parser.value(rotateOption));
        return false;
    }
    scales = parser.isSet(scaleOption);
    if (scales && !VelToolCommand::readPair(parser.value(scaleOption), scaleX, scaleY)) {
        error = tr("%1 needs %2, not \"%3\"")
                    .arg(QStringLiteral("--scale"), QStringLiteral("SX,SY"), parser.value(scaleOption));
        return false;
    }
    return true;
}
