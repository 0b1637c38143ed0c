#pragma once
// Tops the demo garage's job cards up to `total` (the ones it has count; nothing when it has
// as many already). `--job-cards N` or BRONTIVEX_STANDIN_JOB_CARDS=N of the stand-in.

#include "tools/standin-server/database.h"

#include <string>

namespace standin {

void seedJobCards(Database& db, int total, const std::string& now);

} // namespace standin
