#pragma once

// The save's own texts, which are literal Hungarian texts rather than language keys.
inline constexpr const char* kSavedNotice = "A változások mentésre kerültek!";
inline constexpr const char* kEditorOpenText = "Egy mező szerkesztés alatt áll!";
// A change is stored but its audit row is not: the audit table no longer holds every change.
inline constexpr const char* kAuditFailedText = "A változás naplózása nem sikerült (clientqueries)!";
inline constexpr const char* kSavedWithAuditFailuresText =
    "A változások mentésre kerültek, de %u változás naplózása nem sikerült (clientqueries)!";
// The tail of every refusal question.
inline constexpr const char* kRefusalQuestionTail =
    "\n\nFolytatja az adatok mentését ennek a tételnek a törlése nélkül?";
