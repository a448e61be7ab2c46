// Reasons for the errors that file operations meet, in the language of the run (German unless
// English is chosen, whatever the locale), and the message that names a file, what failed, the
// reason and the folder as an absolute path. Plain C++ and the system's calls only: the GIF
// writer, which knows nothing of Qt, uses it.
#pragma once

#include <string>

namespace ErrorReason {

// The reason for the errno value error, UTF-8: our own text for the errors files meet
// (no permission, read-only file system, disk full, quota, is a folder, missing, name too
// long, too many links, input/output error, file too large, ...); for any other error the
// system's text with its number, the only text that may depend on the locale.
std::string Text(int error);

// The absolute path of the folder that holds the file name (a relative name counts from the
// current directory); "." and ".." are worked out on the text, links are not followed.
std::string AbsoluteFolder(const std::string& name);

// What an existing name is when it is no regular file: a folder, a device, a named pipe, a
// socket, or anything else the system has.
enum class TKind { Folder, Device, Pipe, Socket, Other };
// Why such a name cannot be written as a file, in the language of the run.
std::string KindText(TKind kind);

// "Die Datei „name“ kann nicht <what> werden: <reason> (im Ordner „<absolute folder>“)."
// UTF-8; name and folder are shown as messages show arguments (Echo::Path), so that a name of
// any length or with any bytes gives a message of bounded length and plain text. what is a
// German participle marked for the translation tools where it is passed:
// QT_TRANSLATE_NOOP("ErrorReason", "geschrieben").
std::string FileMessage(const std::string& name, const char* what, int error);
// The same message naming the file as shownName; the folder is still that of name.
std::string FileMessage(const std::string& name, const std::string& shownName, const char* what,
                        int error);
// The same with a reason of its own instead of the errno value's.
std::string FileReasonMessage(const std::string& name, const std::string& shownName,
                              const char* what, const std::string& reason);

} // namespace ErrorReason
