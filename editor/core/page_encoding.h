#pragma once
// What a web page says of its own encoding, read as a browser reads it: the
// labels of the Encoding Standard ("latin1" and "us-ascii" mean
// windows-1252, "sjis" means Shift_JIS), and the charset a page declares in
// its first 1024 bytes by <meta charset>, by <meta http-equiv="Content-Type"
// content="...; charset=..."> or by an XML declaration.

#include <QByteArray>
#include <QByteArrayView>

// The name of the encoding a label means ("UTF-8", "windows-1252",
// "Shift_JIS", ...), compared without regard to case and surrounding
// blanks; empty for a label that means no encoding.
QByteArray encodingForLabel(QByteArrayView label);

// The labels that mean an encoding no file can be written in ("replacement",
// which a browser shows as one replacement character) give this name.
inline constexpr char kReplacementEncoding[] = "replacement";

// The encoding the page declares in its first 1024 bytes, as the name
// encodingForLabel() gives; empty when it declares none that is known.
// A declared UTF-16 means UTF-8 (such a declaration was read as ASCII), and
// x-user-defined means windows-1252.
QByteArray declaredEncoding(QByteArrayView bytes);

// The encoding the charset declared in the first 1024 bytes names, as
// written: a declared UTF-16 stays UTF-16.
QByteArray declaredCharset(QByteArrayView bytes);
