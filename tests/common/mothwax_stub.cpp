// Broken encoders for the failure paths: one without vq_encode, one that
// answers with an empty text.
#if defined(STUB_EMPTY_ANSWER)
extern "C" __attribute__((visibility("default"))) const char* vq_encode(const char*, int)
{
    return "";
}
#else
extern "C" __attribute__((visibility("default"))) const char* vq_other(const char*, int)
{
    return "x";
}
#endif
