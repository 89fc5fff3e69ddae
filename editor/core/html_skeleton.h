#pragma once
// The skeleton of a new document when "immer HTML &Grundgerüst" is ticked,
// which "HTML &Grundgerüst" also inserts.

inline constexpr char kHtmlSkeleton[] =
    "<HTML>\r\n<HEAD>\r\n\r\n</HEAD>\r\n\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>";
