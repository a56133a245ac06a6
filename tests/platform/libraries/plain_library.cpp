// A library without DllMain.
extern "C" int TestLibraryAnswer()
{
    return 42;
}
