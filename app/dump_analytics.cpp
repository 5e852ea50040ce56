// The driver's dump section of analytics: the notifications the game sent since the last dump.
#include "app/analytics_journal.h"
#include "app/dump.h"

namespace {

using app::JsonValue;

void WriteAnalytics(engine::Scene&, JsonValue& section) {
    app::AnalyticsJournal* journal = app::CurrentAnalytics();
    section = journal ? journal->TakeEvents() : JsonValue::Array();
}

const bool registered = (app::RegisterDumpSection("analytics", WriteAnalytics), true);

}  // namespace
