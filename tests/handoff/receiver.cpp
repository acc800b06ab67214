// Stand-in for an external application: writes its working folder and then each
// argument on a line of its own to receiver-args.txt in the working folder
// (written under another name first, so a reader never sees half a file).
#include <filesystem>
#include <fstream>

int main(int argc, char **argv)
{
    {
        std::ofstream out("receiver-args.tmp", std::ios::binary | std::ios::trunc);
        out << std::filesystem::current_path().string() << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    std::filesystem::rename("receiver-args.tmp", "receiver-args.txt");
    return 0;
}
