/*
 * Carries one finding from the checker to the commands, which sort it by position and print it.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// One finding of the template checker, printed as
// FILE:LINE:COLUMN: error|warning: TYPE: message.
struct VelDiagnostic
{
    Q_DECLARE_TR_FUNCTIONS(VelDiagnostic)

public:
    enum class Severity
    {
        Warning,
        Error,
    };

    Severity severity = Severity::Error;
    int line = 0;
    int column = 0;
    QString type;
    QString message;

    QString format(const QString& file) const
    {
        // The last three texts share one arg call, so a "%1" in the message stays as it is.
        return QStringLiteral("%1:%2:%3: %4: %5: %6")
            .arg(file)
            .arg(line)
            .arg(column)
            .arg(severity == Severity::Error ? tr("error") : tr("warning"), type.isEmpty() ? QStringLiteral("-") : type,
                 message);
    }
};
