/*
 * Resolves the database path, then opens what is there or creates what is missing, turning each
 * failure into one line on the stream.
 */
#include "app/setup_db.h"

#include "app/create_fresh_db.h"
#include "app/db_path.h"
#include "db-writer/base/open_rw.h"

namespace qm {

void setup_db(const Env& env, FileSystem& fs, const Clock& clock, std::ostream& err) {
  auto path = db_path(env);
  if (!path) {
    err << "could not resolve the database path: " << path.error() << '\n';
    return;
  }
  // Anything at the path counts, even a directory or an empty file, so creation is tried only on a
  // free path.
  if (fs.exists(*path)) {
    auto conn = open_rw(*path, clock, fs);
    if (!conn) err << "startup migration failed (will retry on first write): " << conn.error().text() << '\n';
    return;  // the connection closes here
  }
  if (auto created = create_fresh_db(*path, fs); !created) {
    err << "first-run database creation failed: " << created.error().text() << '\n';
  }
}

}  // namespace qm
