#pragma once
// Indian GST: whether a GSTIN belongs to the state entered beside it, and whether a sale is
// taxed as GST (central and state halves, same state) or IGST (between states).
//
// A state text names a state when, trimmed and case ignored (blanks collapsed, "&" read as
// "and"), it is one of the state's names or short forms ("Tamil Nadu", "tamil", "Orissa"), it
// holds the names of one state only as whole words ("Gujarat State", "Delhi NCR"), or it is the
// beginning (3 letters or more) of the names of one state only ("guj"). Never by a part inside
// a word: "Uttarakhand" and "Himachal Pradesh" are not "Uttar Pradesh".

#include <QString>

#include <optional>

struct GstValidationResult {
    bool isValid;
    std::optional<QString> errorMessage; // absent when valid
};

class GstValidator {
public:
    // Valid when `gstin` is empty; otherwise it must have the GSTIN shape (case ignored, not
    // trimmed) and, when a state is given and the GSTIN's first two digits are a state code,
    // belong to that state.
    static GstValidationResult validateGst(const QString& gstin, const QString& stateName);

    // "GST" or "IGST". An empty business state counts as Gujarat; an empty party state is
    // taken from the GSTIN's state code; with no party state at all the result is "GST".
    static QString determineGstType(const QString& businessState, const QString& gstin, const QString& partyState);

    // The PAN shape, five letters, four digits and a letter, as the text stands (the PAN is
    // also what a GSTIN holds at its 3rd to 12th characters).
    static bool isWellFormedPan(const QString& pan);
};
