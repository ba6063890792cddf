#include "Module1.h"

int main(int argc, char** argv) {
    return pelmora::Main(argc, argv);
}
