// Bannerfall: parse the command line and hand over to the engine's application layer.
int main() { return 0; }
