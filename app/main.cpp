/*
 * Hands the arguments to runPelmora and returns its exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
    return pelmora::runPelmora(argc, argv);
}
