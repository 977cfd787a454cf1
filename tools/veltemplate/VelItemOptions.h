#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <QVector>

// What render and dump do to an item before they look at it: restore a saved
// state, drag control points, rotate and scale.
class VelItemOptions
{
    Q_DECLARE_TR_FUNCTIONS(VelItemOptions)

public:
    struct Drag
    {
        QString name;
        QPointF point;
    };

    VelItemOptions();

    void addOptions(QCommandLineParser& parser) const;
    // Reads the options; on a bad value returns false and sets `error`.
    bool read(const QCommandLineParser& parser, QString& error);

    QString stateFile;
    QVector<Drag> drags;
    bool rotates = false;
    double angle = 0.0; // degrees
    bool scales = false;
    double scaleX = 1.0;
    double scaleY = 1.0;

private:
    QCommandLineOption stateOption;
    QCommandLineOption dragOption;
    QCommandLineOption rotateOption;
    QCommandLineOption scaleOption;
};
