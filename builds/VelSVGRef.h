#pragma once

#include "VelNumber.h"

#include <QString>

/// A reference string split once into its element id and optional point index
/// ("id" or "id:index"), so that resolving it at every evaluation allocates
/// nothing.
struct VelSVGRef
{
    QString text;      // the reference as written
    QString id;        // text before the first ":" (all of it without one)
    QString indexText; // text after the first ":"
    int index = 0;     // indexText as a decimal integer (0 when unreadable)
    bool hasIndex = false;
    float number = 0.0f; // the whole text as a template number, for literal arguments

    /// An empty reference.
    VelSVGRef() = default;
    /// Splits `reference` at its first ":".
    explicit VelSVGRef(const QString& reference) : text(reference), id(reference), number(velToFloat(reference))
    {
        const int colon = reference.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            hasIndex = true;
            id = reference.left(colon);
            indexText = reference.mid(colon + 1);
            index = indexText.toInt();
        }
    }
};
