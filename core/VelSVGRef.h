#pragma once

#include "VelNumber.h"

#include <QString>

class VelSVGElement;

/// A reference string split once into its element id and optional point index
/// ("id" or "id:index"), so that resolving it at every evaluation allocates
/// nothing.
///
/// What evaluation reads at every step comes first, so that it shares a
/// cache line; the texts are read when the reference is resolved again.
struct VelSVGRef
{
    /// What `id` named when VelVectorium::resolve last looked it up, and the
    /// state of that engine's id index then, which the engine compares to
    /// tell whether the answer still holds.
    mutable VelSVGElement* resolved = nullptr;
    mutable quint64 resolvedAt = 0;
    int index = 0; // indexText as a decimal integer (0 when unreadable)
    bool hasIndex = false;
    float number = 0.0f; // the whole text as a template number, for literal arguments

    QString text;      // the reference as written
    QString id;        // text before the first ":" (all of it without one)
    QString indexText; // text after the first ":"

    /// An empty reference.
    VelSVGRef() = default;
    /// Splits `reference` at its first ":".
    explicit VelSVGRef(const QString& reference) : number(velToFloat(reference)), text(reference), id(reference)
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

// Pointers, numbers and implicitly shared strings: lists move it by copying its bytes.
Q_DECLARE_TYPEINFO(VelSVGRef, Q_MOVABLE_TYPE);
