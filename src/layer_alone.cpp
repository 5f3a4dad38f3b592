// Nothing runs: the build links a layer's every object with only what lies below it.
int main()
{
    return 0;
}
