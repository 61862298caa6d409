#pragma once

#include <string>

// A small HTTP/1.1 GET client (camera snapshots and the like): the URL's user part becomes a Basic
// authorization line, and an https URL goes over TLS with the server's certificate verified
// (trusted: the system's store plus the optional CA file). The body is either the first part of a
// multipart answer or the Content-Length bytes of a plain one, never more than 2 MB. Each wait is
// at most 3000 ms. False on any failure, with the body empty.
bool HttpGet(const std::string& url, std::string& body, const std::string& trustedCaFile = {});
