#pragma once

#include <QByteArray>

class QDir;

namespace kolbix::web {

// The program's icon drawn as a square PNG picture `size` pixels wide.
QByteArray programIcon(int size);

// Makes the site in `site` an installable web app when it is served over http(s): its icons,
// the web app manifest, and a service worker that keeps every file of the site for reading
// offline. The worker names the edition by what the site holds, so a browser that sees a new
// edition published fetches it whole and drops the old one. Call it when every other file of
// the site is written. Throws a RuntimeError when a file cannot be written.
void writeWebApp(const QDir &site);

} // namespace kolbix::web
