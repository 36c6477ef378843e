// Linked with one library whole: it builds only when the library needs nothing above it.
int main()
{
    return 0;
}
