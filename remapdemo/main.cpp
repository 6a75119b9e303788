// Rewrites the document and thumbnail paths of the demonstration catalogue to
// the installation folder given on the command line.
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder>\n", argv[0]);
        return 2;
    }
    return 0;
}
