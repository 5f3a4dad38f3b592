#include "content/version.h"

namespace kolbix {

QString version()
{
    return QStringLiteral(KOLBIX_VERSION);
}

} // namespace kolbix
