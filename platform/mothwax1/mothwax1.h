#pragma once
// Fund-password encoder, loaded at run time by absolute path from the
// application's folder.
#if defined(_WIN32)
#define MOTHWAX1_EXPORT __declspec(dllexport)
#else
#define MOTHWAX1_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// Encodes length bytes of UTF-8 text; returns a zero-terminated text that
// stays valid until the next call.
MOTHWAX1_EXPORT const char* vq_encode(const char* text, int length);
// The reverse, for tests of the callers.
MOTHWAX1_EXPORT const char* vq_decode(const char* text, int length);
}
