#pragma once
// Which business fields the business profile form shows.

enum class BusinessProfileFormMode {
    fullProfile,  // every business field
    requiredOnly, // only the fields a business must fill
};
