#include "app/GameFolder.h"
#include "app/TForm1.h"
#include "platform/TApplication.h"

int main()
{
    using namespace vosk;
    // Before anything is read: every file the game uses is taken from the folder chosen here.
    std::vector<std::filesystem::path> dataFolders = ChooseGameFolder(ProgramFolder());

    TApplication application;
    application.Title = "Vosk Adrift";
    Application = &application;

    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->DataFolders = std::move(dataFolders);
    form->FormCreate();
    if (!form->Created())
        return 1;

    application.SetForm(form.get(), &form->Device);
    application.SetFrameTimer(&form->Timer);
    application.AddTimer(&form->Timer1);
    application.Run();

    form->FormDestroy();
    Form1 = nullptr;
    Application = nullptr;
    return 0;
}
