// A driver library whose factory object is all zeros: it has no table of operations.
extern "C" {
void* StaticFactory[2] = {nullptr, nullptr};
}
