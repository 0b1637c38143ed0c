/*
 * Keeps one process-wide list of focus nodes it does not own, in order of registration; a node
 * must be taken out before it dies.
 */
#include "app/widget/fields/global_search_focus.h"

#include <algorithm>

namespace {

std::vector<FocusNode*>& list()
{
    // Created on first use, so static initialisation order does not matter.
    static std::vector<FocusNode*> nodes;
    return nodes;
}

} // namespace

void GlobalSearchFocus::registerNode(FocusNode* node)
{
    if (node && !contains(node))
        list().push_back(node);
}

void GlobalSearchFocus::unregisterNode(FocusNode* node) { std::erase(list(), node); }

bool GlobalSearchFocus::contains(const FocusNode* node) { return std::find(list().begin(), list().end(), node) != list().end(); }

const std::vector<FocusNode*>& GlobalSearchFocus::nodes() { return list(); }
