#include "TNProgramEntry.h"

int main(int argc, char** argv)
{
    return tarneloMain(argc, argv);
}
