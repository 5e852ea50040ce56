// The driver's dump section of analytics: the notifications the game sent since the last dump.
#include "app/analytics_journal.h"
#include "app/dump.h"

namespace {

void WriteAnalytics(engine::Scene&, nlohmann::json& section) {
    app::AnalyticsJournal* journal = app::CurrentAnalytics();
    section = journal ? journal->TakeEvents() : nlohmann::json::array();
}

const bool registered = (app::RegisterDumpSection("analytics", WriteAnalytics), true);

}  // namespace
