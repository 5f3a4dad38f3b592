#include "content/db/jet_backend.h"

#include "content/runtime_error.h"

namespace kolbix::db {

std::unique_ptr<Backend> openJet(const QString &path, const QString &helper) {
    Q_UNUSED(helper);
    throw RuntimeError(err::UnrecognizedDatabaseFormat,
                       QStringLiteral("Unrecognized database format '%1': legacy Jet files "
                                      "cannot be read by this build yet.")
                           .arg(path));
}

} // namespace kolbix::db
