#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// JSON text of a dump. The library computes in single precision, so every
// number is written as the shortest decimal that reads back as the same
// float32 value ("15.000001", not "15.000000953674316"); whole numbers are
// written without a fraction. Keys come in the order QJsonObject keeps them
// (sorted).
class VelJsonWriter
{
public:
    enum class Layout
    {
        Indented, // one value per line, four blanks per level
        Compact,  // one line per top-level key, and one per object of a top-level array
    };

    VelJsonWriter() = delete;

    static QByteArray write(const QJsonObject& object, Layout layout);
    // The text of one number; a value beyond the float range keeps its
    // double digits, a value that is not finite is null.
    static QByteArray number(double value);
};
