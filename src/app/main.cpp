// Program entry of kestroda-perdas (the start-up sequence is completed by the shell).
int main() { return 0; }
