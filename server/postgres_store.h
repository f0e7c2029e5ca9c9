#pragma once
// Results in a PostgreSQL database, so that several servers can share them: one writing
// connection for the commit thread and a pool of reading ones. A lost connection is opened
// again on the next request; meanwhile uploads are answered "unavailable" and nothing is
// acknowledged that was not committed.
#include <memory>
#include <string>

#include "server/score_store.h"

namespace scores {

// `address` is a libpq connection address ("postgresql://user:password@host:port/database");
// what it leaves out comes from libpq's environment (PGHOST, PGUSER, ...).
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& address, std::string& error);

} // namespace scores
