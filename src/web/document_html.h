#pragma once

#include <QString>

#include <functional>

class QTextDocument;

namespace kolbix::web {

// A handbook document on a page: the HTML Qt writes for the document the program's reader
// built (QTextDocument::toHtml(), in which Qt escapes every text), rewritten where a browser
// would show it otherwise than the program does. The rewrites depend on the exact form of
// Qt's output; the tests hold them to it.

// What lies between <body ...> and </body>, or nothing.
QString bodyOf(const QString &html);

// A paragraph that hangs its text at a tab after its first run, as the lists of codes do
// ("H200", a tab, its statement): a browser shows a tab as a blank, so the run is given the
// width of the hanging indent instead, and the text lines up as it does in the program.
QString hangingRuns(const QString &html);

// Emergency and poison-centre numbers in the text between tags as links a phone can call: the
// three-digit emergency numbers and Latvian eight-digit numbers, not inside a link already.
QString callable(const QString &html);

// Each of the document's own pictures (<img src="rtf-picture:...">) pointed at the file that
// `fileFor` gives for its resource name, with an empty alternative text: the document says
// what it shows around it.
QString withPictureFiles(const QString &html, const std::function<QString(QStringView)> &fileFor);

// Font names from the document kept to what can stand in a style attribute: Qt quotes them but
// a name that holds both kinds of quotation mark could close the quotes and add a rule.
void tameFontNames(QTextDocument &document);

} // namespace kolbix::web
