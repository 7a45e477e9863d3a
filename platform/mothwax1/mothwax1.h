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
// stays valid until the next call or vq_clear.
MOTHWAX1_EXPORT const char* vq_encode(const char* text, int length);
// The reverse, for tests of the callers.
MOTHWAX1_EXPORT const char* vq_decode(const char* text, int length);
// Overwrites the last answer with zeros; callers call it once they have
// copied the answer. Every answer also overwrites the one before.
MOTHWAX1_EXPORT void vq_clear();
}
