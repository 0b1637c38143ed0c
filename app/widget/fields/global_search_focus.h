#pragma once
// The desktop shell's list of search-box focus nodes, which its search shortcut picks from.
// Search fields add their node when first shown and take it out when removed; which one a
// shortcut focuses is the shell's choice.

#include <vector>

class FocusNode;

class GlobalSearchFocus {
public:
    // Adds `node` unless the list holds it already.
    static void registerNode(FocusNode* node);
    // Takes `node` out; nothing when it is not there.
    static void unregisterNode(FocusNode* node);
    static bool contains(const FocusNode* node);
    static const std::vector<FocusNode*>& nodes();
};
