#pragma once

#include <QString>

#include <exception>

namespace kolbix {

// A failure the program reports to the user as a numbered run-time error and then ends.
// The number follows the familiar platform codes; the description always names the file,
// table or field involved.
struct RuntimeError : std::exception {
    RuntimeError(int number, QString description)
        : number(number)
        , description(std::move(description))
    {
    }
    const char *what() const noexcept override { return "kolbix::RuntimeError"; }

    int number;
    QString description;
};

namespace err {
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int OutOfMemory = 7;
inline constexpr int TypeMismatch = 13;
inline constexpr int InternalError = 51;
inline constexpr int FileNotFound = 53;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int InvalidPicture = 481;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int CouldNotFindFile = 3024;
inline constexpr int TableNotFound = 3078;
inline constexpr int CannotOpenDatabase = 3051;
inline constexpr int UnknownFieldInExpression = 3070;
inline constexpr int SyntaxErrorInExpression = 3077;
inline constexpr int ItemNotFound = 3265;
inline constexpr int UnrecognizedDatabaseFormat = 3343;
inline constexpr int ObjectInvalid = 3420;
} // namespace err

} // namespace kolbix
