<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name></name>
    <message id="s111">
        <source>Progress</source>
        <translation>Postęp</translation>
    </message>
    <message id="s128">
        <source>Zorvik

Zorvik


Zorvik.Document
Zorvik Document</source>
        <translation>Zorvik

Zorvik


Zorvik.Document
Dokument Zorvik</translation>
    </message>
    <message id="s2001">
        <source>1: Select translation 2 </source>
        <translation>1: Wybór tłumaczenia 2 </translation>
    </message>
    <message id="s2002">
        <source>Score: %d/%d</source>
        <translation>Wynik: %d/%d</translation>
    </message>
    <message id="s2003">
        <source>100% </source>
        <translation>100% </translation>
    </message>
    <message id="s2004">
        <source>Score: -d/d </source>
        <translation>Wynik: -d/d </translation>
    </message>
    <message id="s3001">
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message id="s3002">
        <source>Russian</source>
        <translation>Rosyjski</translation>
    </message>
    <message id="s3003">
        <source>Phonetic symbols</source>
        <translation>Symbole fonetyczne</translation>
    </message>
    <message id="s3004">
        <source>German</source>
        <translation>Niemiecki</translation>
    </message>
    <message id="s3005">
        <source>Latvian</source>
        <translation>Łotewski</translation>
    </message>
    <message id="s3006">
        <source>Spanish</source>
        <translation>Hiszpański</translation>
    </message>
    <message id="s3007">
        <source>Finnish</source>
        <translation>Fiński</translation>
    </message>
    <message id="s3008">
        <source>French</source>
        <translation>Francuski</translation>
    </message>
    <message id="s3009">
        <source>Bulgarian</source>
        <translation>Bułgarski</translation>
    </message>
    <message id="s3010">
        <source>Czech</source>
        <translation>Czeski</translation>
    </message>
    <message id="s3011">
        <source>Danish</source>
        <translation>Duński</translation>
    </message>
    <message id="s3012">
        <source>Dutch</source>
        <translation>Niderlandzki</translation>
    </message>
    <message id="s3013">
        <source>Estonian</source>
        <translation>Estoński</translation>
    </message>
    <message id="s3014">
        <source>Faeroese</source>
        <translation>Farerski</translation>
    </message>
    <message id="s3015">
        <source>Greek</source>
        <translation>Grecki</translation>
    </message>
    <message id="s3016">
        <source>Hebrew</source>
        <translation>Hebrajski</translation>
    </message>
    <message id="s3017">
        <source>Hungarian</source>
        <translation>Węgierski</translation>
    </message>
    <message id="s3018">
        <source>Italian</source>
        <translation>Włoski</translation>
    </message>
    <message id="s3019">
        <source>Norwegian</source>
        <translation>Norweski</translation>
    </message>
    <message id="s3020">
        <source>Polish</source>
        <translation>Polski</translation>
    </message>
    <message id="s3021">
        <source>Swedish</source>
        <translation>Szwedzki</translation>
    </message>
    <message id="s3022">
        <source>Arabic</source>
        <translation>Arabski</translation>
    </message>
    <message id="s3023">
        <source>Ukrainian</source>
        <translation>Ukraiński</translation>
    </message>
    <message id="s3024">
        <source>Turkish</source>
        <translation>Turecki</translation>
    </message>
    <message id="s3025">
        <source>Kazakh</source>
        <translation>Kazachski</translation>
    </message>
    <message id="s3026">
        <source>Lithuanian</source>
        <translation>Litewski</translation>
    </message>
    <message id="s3027">
        <source>Croatian</source>
        <translation>Chorwacki</translation>
    </message>
    <message id="s32772">
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message id="s32777">
        <source>Tools</source>
        <translation>Narzędzia</translation>
    </message>
    <message id="s32781">
        <source>Not to study this word</source>
        <translation>Nie ucz się tego słowa</translation>
    </message>
    <message id="s32782">
        <source>Zero the statistics of all records
Clean statistics</source>
        <translation>Wyzeruj statystykę wszystkich wpisów
Wyczyść statystykę</translation>
    </message>
    <message id="s32808">
        <source>Sound repeat</source>
        <translation>Powtórz dźwięk</translation>
    </message>
    <message id="s32813">
        <source>Mix the records in random order
Random order</source>
        <translation>Ustaw wpisy w losowej kolejności
Losowa kolejność</translation>
    </message>
    <message id="s32814">
        <source>Not to study but repeat after</source>
        <translation>Nie ucz się, ale powtórz później</translation>
    </message>
    <message id="s32818">
        <source>Move records in cycle</source>
        <translation>Pokazuj wpisy w cyklu</translation>
    </message>
    <message id="s57648">
        <source>Could not open/create the file</source>
        <translation>Nie można otworzyć ani utworzyć pliku</translation>
    </message>
    <message id="s57649">
        <source>Do you delete this record?</source>
        <translation>Usunąć ten wpis?</translation>
    </message>
    <message id="s61714">
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Wprowadź liczbę całkowitą od %1 do %2.</translation>
    </message>
    <message id="s61716">
        <source>Please enter no more than %1 characters.</source>
        <translation>Wprowadź nie więcej niż %1 znaków.</translation>
    </message>
    <message id="s64009">
        <source>not defined</source>
        <translation>nieokreślone</translation>
    </message>
    <message id="s64010">
        <source>Card</source>
        <translation>Fiszka</translation>
    </message>
    <message id="s64011">
        <source>Mosaic</source>
        <translation>Mozaika</translation>
    </message>
    <message id="s64012">
        <source>Select translation</source>
        <translation>Wybór tłumaczenia</translation>
    </message>
    <message id="s64013">
        <source>Guess translation</source>
        <translation>Zgadywanie tłumaczenia</translation>
    </message>
    <message id="s64014">
        <source>Select word</source>
        <translation>Wybór słowa</translation>
    </message>
    <message id="s64015">
        <source>Writing</source>
        <translation>Pisanie</translation>
    </message>
    <message id="s64016">
        <source>Guess word</source>
        <translation>Zgadywanie słowa</translation>
    </message>
    <message id="s64017">
        <source>Audio test</source>
        <translation>Test audio</translation>
    </message>
    <message id="s64018">
        <source>Audio-Select translation</source>
        <translation>Audio-wybór tłumaczenia</translation>
    </message>
    <message id="s64019">
        <source>Audio-Select word</source>
        <translation>Audio-wybór słowa</translation>
    </message>
    <message id="s64020">
        <source>Audio-Writing</source>
        <translation>Audio-pisanie</translation>
    </message>
    <message id="s64021">
        <source>Make up a sentence</source>
        <translation>Układanie zdania</translation>
    </message>
    <message id="s65001">
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message id="s65002">
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message id="s65008">
        <source>Open the dictionary.
Use &apos;File\Open dictionary&apos;</source>
        <translation>Otwórz słownik.
Użyj „Plik\Otwórz słownik”</translation>
    </message>
    <message id="s65009">
        <source>There are no words.</source>
        <translation>Brak słów.</translation>
    </message>
    <message id="s65017">
        <source>It is necessary to choose at least one level.</source>
        <translation>Trzeba wybrać co najmniej jeden poziom.</translation>
    </message>
    <message id="s65018">
        <source>Word</source>
        <translation>Słowo</translation>
    </message>
    <message id="s65019">
        <source>Transcription</source>
        <translation>Transkrypcja</translation>
    </message>
    <message id="s65020">
        <source>Translation</source>
        <translation>Tłumaczenie</translation>
    </message>
    <message id="s65021">
        <source>The thin red line for the brown fox and lazy dog.</source>
        <translation>Pchnąć w tę łódź jeża lub ośm skrzyń fig.</translation>
    </message>
    <message id="s65030">
        <source>All statistics of records will be zeroed. Continue? </source>
        <translation>Cała statystyka wpisów zostanie wyzerowana. Kontynuować? </translation>
    </message>
    <message id="s65031">
        <source>not</source>
        <translation>brak</translation>
    </message>
    <message id="s65032">
        <source>Prev word</source>
        <translation>Poprz. słowo</translation>
    </message>
    <message id="s65033">
        <source>Next word</source>
        <translation>Nast. słowo</translation>
    </message>
    <message id="s65034">
        <source>Check as studied (-)</source>
        <translation>Oznacz jako nauczone (-)</translation>
    </message>
    <message id="s65035">
        <source>Up</source>
        <translation>W górę</translation>
    </message>
    <message id="s65036">
        <source>Down</source>
        <translation>W dół</translation>
    </message>
    <message id="s65037">
        <source>Change column</source>
        <translation>Zmień kolumnę</translation>
    </message>
    <message id="s65038">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="s65039">
        <source>Forgot</source>
        <translation>Nie wiem</translation>
    </message>
    <message id="s65040">
        <source>Recalled</source>
        <translation>Wiem</translation>
    </message>
    <message id="s65041">
        <source>Answer</source>
        <translation>Odpowiedź</translation>
    </message>
    <message id="s65042">
        <source>Compare</source>
        <translation>Porównaj</translation>
    </message>
    <message id="s65043">
        <source>Can not allocate a memory</source>
        <translation>Nie można przydzielić pamięci</translation>
    </message>
    <message id="s65044">
        <source>Editor of words</source>
        <translation>Edytor słów</translation>
    </message>
    <message id="s65045">
        <source>Virtual Keyboard</source>
        <translation>Klawiatura wirtualna</translation>
    </message>
    <message id="s65046">
        <source>Congratulate!</source>
        <translation>Gratulacje!</translation>
    </message>
    <message id="s65047">
        <source>You have studied all %d words of the dictionary &apos;%s&apos;.</source>
        <translation>Wszystkie słowa (%d) ze słownika „%s” zostały nauczone.</translation>
    </message>
    <message id="s65048">
        <source>Choose &apos;File\Open dictionary&apos; to continue. You can clear statistics of words (Tools\Zero fill)</source>
        <translation>Aby kontynuować, wybierz „Plik\Otwórz słownik”. Możesz wyczyścić statystykę słów („Narzędzia\Wyczyść statystykę”).</translation>
    </message>
    <message id="s65049">
        <source>Language of dictionary</source>
        <translation>Język słownika</translation>
    </message>
    <message id="s65050">
        <source>New dictionary</source>
        <translation>Nowy słownik</translation>
    </message>
    <message id="s65052">
        <source>Fonts</source>
        <translation>Czcionki</translation>
    </message>
    <message id="s65053">
        <source>Hardware buttons</source>
        <translation>Przyciski sprzętowe</translation>
    </message>
    <message id="s65054">
        <source>Levels</source>
        <translation>Poziomy</translation>
    </message>
    <message id="s65056">
        <source>Language of the interface</source>
        <translation>Język interfejsu</translation>
    </message>
    <message id="s65057">
        <source>Other preferences</source>
        <translation>Inne ustawienia</translation>
    </message>
    <message id="s65058">
        <source>For editing the dictionary on arabian or hebrew use the program &quot;Zorvik Editor&quot;</source>
        <translation>Do edycji słownika w języku arabskim lub hebrajskim użyj programu „Zorvik Editor”</translation>
    </message>
    <message id="s65060">
        <source>Open dictionary</source>
        <translation>Otwórz słownik</translation>
    </message>
    <message id="s65061">
        <source>The total sum of points should be less %d.
You need to reduce the levels points.</source>
        <translation>Łączna suma punktów musi być mniejsza niż %d.
Zmniejsz punkty poziomów.</translation>
    </message>
    <message id="s65062">
        <source>no category</source>
        <translation>bez kategorii</translation>
    </message>
    <message id="s65063">
        <source> New value</source>
        <translation> Nowa wartość</translation>
    </message>
    <message id="s65064">
        <source> Edit value</source>
        <translation> Edycja wartości</translation>
    </message>
    <message id="s65065">
        <source>Do not create more than 256 categories</source>
        <translation>Nie można utworzyć więcej niż 256 kategorii</translation>
    </message>
    <message id="s65066">
        <source>There is no words in this category.
Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>W tej kategorii nie ma słów.
W „Opcje\Poziomy” wybierz inną kategorię.</translation>
    </message>
    <message id="s65067">
        <source>You have studied all words of category &apos;%s&apos;.</source>
        <translation>Wszystkie słowa z kategorii „%s” zostały nauczone.</translation>
    </message>
    <message id="s65068">
        <source>Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>W „Opcje\Poziomy” wybierz inną kategorię.</translation>
    </message>
    <message id="s65070">
        <source>Dictionary notes</source>
        <translation>Notatki do słownika</translation>
    </message>
    <message id="s65071">
        <source>Categories</source>
        <translation>Kategorie</translation>
    </message>
    <message id="s65072">
        <source>You agree to mix records in the random order?</source>
        <translation>Ustawić wpisy w losowej kolejności?</translation>
    </message>
    <message id="s65073">
        <source>Operation completed.</source>
        <translation>Operacja zakończona.</translation>
    </message>
    <message id="s65074">
        <source>Record is not found</source>
        <translation>Nie znaleziono wpisu</translation>
    </message>
    <message id="s65075">
        <source>Dictionary profile</source>
        <translation>Profil słownika</translation>
    </message>
    <message id="s65076">
        <source>Basic profile</source>
        <translation>Profil podstawowy</translation>
    </message>
    <message id="s65077">
        <source>Audio profile</source>
        <translation>Profil audio</translation>
    </message>
    <message id="s65085">
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message id="s65086">
        <source>???</source>
        <translation>???</translation>
    </message>
    <message id="s65087">
        <source>3.0</source>
        <translation>3.0</translation>
    </message>
    <message id="s65088">
        <source>Profile - %d</source>
        <translation>Profil - %d</translation>
    </message>
    <message id="s65089">
        <source>There has come a time to repeat studied words (%d records).
%s
Do you want to repeat these words?</source>
        <translation>Nadszedł czas powtórki nauczonych słów (wpisów: %d).
%s
Czy chcesz powtórzyć te słowa?</translation>
    </message>
    <message id="s65090">
        <source>Repeating - %s</source>
        <translation>Powtórka - %s</translation>
    </message>
    <message id="s65091">
        <source>It is necessary to choose at least one profile.</source>
        <translation>Trzeba wybrać co najmniej jeden profil.</translation>
    </message>
    <message id="s65092">
        <source>Please write values of days, hours, minutes for %d repeating.</source>
        <translation>Podaj dni, godziny i minuty dla %d. powtórki.</translation>
    </message>
    <message id="s65093">
        <source>You have repeated all words!
Do you want to continue the lesson?</source>
        <translation>Wszystkie słowa zostały powtórzone!
Czy chcesz kontynuować lekcję?</translation>
    </message>
    <message id="s65094">
        <source>%d records - %d repeating (after%s)
</source>
        <translation>Wpisów: %d – powtórka %d (za%s)
</translation>
    </message>
    <message id="s65095">
        <source> %d days</source>
        <translation> %d dn.</translation>
    </message>
    <message id="s65096">
        <source> %d hours</source>
        <translation> %d godz.</translation>
    </message>
    <message id="s65097">
        <source> %d minutes</source>
        <translation> %d min</translation>
    </message>
    <message id="s65098">
        <source>R %d-%d: %s</source>
        <translation>P %d-%d: %s</translation>
    </message>
    <message id="s65099">
        <source>Repeating</source>
        <translation>Powtórki</translation>
    </message>
    <message id="s65100">
        <source>Statistics</source>
        <translation>Statystyka</translation>
    </message>
    <message id="s65101">
        <source>Records: %d</source>
        <translation>Wpisów: %d</translation>
    </message>
    <message id="s65102">
        <source>Learned: %d (%d %%)</source>
        <translation>Nauczone: %d (%d %%)</translation>
    </message>
    <message id="s65106">
        <source>but repeat after</source>
        <translation>ale powtórz później</translation>
    </message>
    <message id="s65107">
        <source>Check profiles for repeating in form &quot;Options\ Repeating&quot;</source>
        <translation>Zaznacz profile do powtórek w „Opcje\Powtórki”</translation>
    </message>
    <message id="s65108">
        <source>Automoving of words</source>
        <translation>Autoprzegląd słów</translation>
    </message>
    <message id="s65109">
        <source>Enter the range of records [a,b], where a &lt; b, and b &lt;= %d</source>
        <translation>Podaj zakres wpisów [a,b], gdzie a &lt; b i b &lt;= %d</translation>
    </message>
    <message id="s65110">
        <source>Pronunciation</source>
        <translation>Wymowa</translation>
    </message>
    <message id="s65112">
        <source>&lt;hear and specify true value&gt;</source>
        <translation>&lt;posłuchaj i wskaż właściwą wartość&gt;</translation>
    </message>
    <message id="s65113">
        <source>Word: (*Private dictionary)</source>
        <translation>Słowo: (*Słownik prywatny)</translation>
    </message>
    <message id="s65114">
        <source>Convert &apos;dtrepeat.dat&apos; (old format of repeating system) into &apos;dtrepeat.ini&apos; (new format)?</source>
        <translation>Przekonwertować &apos;dtrepeat.dat&apos; (stary format systemu powtórek) na &apos;dtrepeat.ini&apos; (nowy format)?</translation>
    </message>
    <message id="s65115">
        <source>Error of records in repeating system.
Use &quot;Options\ Other&quot;, tap the button &quot;Create &apos;zkrepeat.pdb&apos; from&apos;dtrepeat.ini&apos;&quot;</source>
        <translation>Błąd wpisów w systemie powtórek.
W „Opcje\Inne” naciśnij przycisk „Utwórz &apos;zkrepeat.pdb&apos; z &apos;dtrepeat.ini&apos;”</translation>
    </message>
    <message id="s65116">
        <source>General options</source>
        <translation>Ustawienia ogólne</translation>
    </message>
    <message id="s65117">
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message id="s65118">
        <source>Operation completed.

Backup copy is %s</source>
        <translation>Operacja zakończona.

Kopia zapasowa: %s</translation>
    </message>
    <message id="s65119">
        <source>There has come a time to repeat studied words

Do you want to repeat these words?</source>
        <translation>Nadszedł czas powtórki nauczonych słów

Czy chcesz powtórzyć te słowa?</translation>
    </message>
    <message id="s65120">
        <source>It is a low amount of records for the repeating (it must be more 2)</source>
        <translation>Za mało wpisów do powtórki (musi być więcej niż 2)</translation>
    </message>
    <message id="s65121">
        <source>Congratulations!</source>
        <translation>Gratulacje!</translation>
    </message>
    <message id="s65122">
        <source>You studied %d words of dictionary &quot;%s&quot;</source>
        <translation>Nauczone słowa: %d (słownik „%s”)</translation>
    </message>
    <message id="s65123">
        <source>Total time of study - %s</source>
        <translation>Łączny czas nauki - %s</translation>
    </message>
    <message id="s65124">
        <source>Completed lessons - %d</source>
        <translation>Ukończone lekcje - %d</translation>
    </message>
    <message id="s65125">
        <source>Average time of answer - %s</source>
        <translation>Średni czas odpowiedzi - %s</translation>
    </message>
    <message id="s65126">
        <source>Negative answers - %d (%5.1f%%)</source>
        <translation>Błędne odpowiedzi - %d (%5.1f%%)</translation>
    </message>
    <message id="s65127">
        <source>%d min. %d sec.</source>
        <translation>%d min %d s</translation>
    </message>
    <message id="s66101">
        <source>The help page %s cannot be found.</source>
        <translation>Nie można znaleźć strony pomocy %s.</translation>
    </message>
    <message id="s66102">
        <source>Help - Zorvik</source>
        <translation>Pomoc - Zorvik</translation>
    </message>
    <message id="s66103">
        <source>The notes file keeps text in the code page of the translation&apos;s language, which cannot hold these characters: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Plik notatek przechowuje tekst w stronie kodowej języka tłumaczenia, która nie obejmuje tych znaków: %s

Zapisać je jako spacje? Wybierz Nie, aby kontynuować edycję.</translation>
    </message>
    <message id="s66104">
        <source>Zorvik cannot use its data folder %s:
%s</source>
        <translation>Zorvik nie może użyć swojego folderu danych %s:
%s</translation>
    </message>
    <message id="s66105">
        <source>Could not find the library of resource</source>
        <translation>Nie można znaleźć modułu językowego interfejsu</translation>
    </message>
    <message id="s66200">
        <source>Could not write the file
%s

%s

The file keeps what it held before; the latest changes are not in it.</source>
        <translation>Nie można zapisać pliku
%s

%s

Plik zachował poprzednią zawartość; nie ma w nim ostatnich zmian.</translation>
    </message>
    <message id="s66201">
        <source>Could not read the file
%s

%s

It has been kept as
%s
and replaced by default values.</source>
        <translation>Nie można odczytać pliku
%s

%s

Został zachowany jako
%s
i zastąpiony wartościami domyślnymi.</translation>
    </message>
    <message id="s66202">
        <source>Could not store the answer in the dictionary
%s

%s

The record keeps the points the file holds. Answer again once the file can be written.</source>
        <translation>Nie można zapisać odpowiedzi w słowniku
%s

%s

Wpis zachowuje punkty zapisane w pliku. Odpowiedz ponownie, gdy plik będzie można zapisać.</translation>
    </message>
    <message id="s66203">
        <source>Cannot create register values

Could not write the file
%s

%s</source>
        <translation>Nie można utworzyć wartości rejestru

Nie można zapisać pliku
%s

%s</translation>
    </message>
    <message id="s66204">
        <source>Could not read the file
%s

%s

It could not be kept aside either; default values are used.</source>
        <translation>Nie można odczytać pliku
%s

%s

Nie udało się go też zachować; używane są wartości domyślne.</translation>
    </message>
    <message id="s66210">
        <source>The file is damaged.</source>
        <translation>Plik jest uszkodzony.</translation>
    </message>
    <message id="s66211">
        <source>Another program is changing the file. Try again later.</source>
        <translation>Inny program zmienia plik. Spróbuj ponownie później.</translation>
    </message>
    <message id="s66212">
        <source>The file is too large.</source>
        <translation>Plik jest za duży.</translation>
    </message>
    <message id="s66213">
        <source>The file is not a text in a known encoding.</source>
        <translation>Plik nie jest tekstem w znanym kodowaniu.</translation>
    </message>
    <message id="s66214">
        <source>Unknown error.</source>
        <translation>Nieznany błąd.</translation>
    </message>
    <message id="s66240">
        <source>Could not create the file
%s

%s</source>
        <translation>Nie można utworzyć pliku
%s

%s</translation>
    </message>
    <message id="s66241">
        <source>Could not read the file
%s

%s

Learned words are not scheduled for repetition while it cannot be read.</source>
        <translation>Nie można odczytać pliku
%s

%s

Dopóki nie można go odczytać, nauczone słowa nie są planowane do powtórki.</translation>
    </message>
    <message id="s66280">
        <source>The repetition files could not be used:
%s</source>
        <translation>Nie można użyć plików powtórek:
%s</translation>
    </message>
    <message id="s66281">
        <source>Words to repeat</source>
        <translation>Słowa do powtórki</translation>
    </message>
    <message id="s66282">
        <source>%d learned words are due for repetition.</source>
        <translation>Nauczone słowa do powtórki: %d.</translation>
    </message>
    <message id="s66300">
        <source>The picture of &quot;%s&quot; cannot be shown.
%s

%s</source>
        <translation>Nie można pokazać obrazka dla „%s”.
%s

%s</translation>
    </message>
    <message id="s66301">
        <source>The picture is damaged or is not a JPEG picture.</source>
        <translation>Obrazek jest uszkodzony lub nie jest obrazem JPEG.</translation>
    </message>
    <message id="s66302">
        <source>The picture has more pixels than Zorvik shows (36 million).</source>
        <translation>Obrazek ma więcej pikseli, niż pokazuje Zorvik (36 milionów).</translation>
    </message>
    <message id="s66303">
        <source>The picture pack cannot be read.</source>
        <translation>Nie można odczytać pakietu obrazków.</translation>
    </message>
    <message id="s66401">
        <source>The schedule holds as many entries as a dictionary can.</source>
        <translation>Harmonogram zawiera tyle pozycji, ile może pomieścić słownik.</translation>
    </message>
    <message id="s66402">
        <source>The file does not exist.</source>
        <translation>Plik nie istnieje.</translation>
    </message>
    <message id="s66403">
        <source>The file is not open.</source>
        <translation>Plik nie jest otwarty.</translation>
    </message>
    <message id="s66404">
        <source>Reminders cannot start Zorvik on this computer: there is neither a systemd user service manager nor the &quot;at&quot; command. Due words are announced only while Zorvik runs.</source>
        <translation>Przypomnienia nie mogą uruchamiać programu Zorvik na tym komputerze: brak zarówno menedżera usług użytkownika systemd, jak i polecenia „at”. O słowach do powtórki program informuje tylko wtedy, gdy Zorvik działa.</translation>
    </message>
    <message id="s66405">
        <source>The repetition dictionary was not made anew:
%s

%s</source>
        <translation>Słownik powtórek nie został utworzony od nowa:
%s

%s</translation>
    </message>
    <message id="s66406">
        <source>The data of repeating were not packed; the files keep what they held before:
%s

%s</source>
        <translation>Dane powtórek nie zostały spakowane; pliki zachowały poprzednią zawartość:
%s

%s</translation>
    </message>
    <message id="s66407">
        <source>The repetition files are in use while words are repeated. End the repetition first (File &gt; Start to repeat words).</source>
        <translation>Pliki powtórek są używane podczas powtarzania słów. Najpierw zakończ powtórkę (Plik &gt; Rozpocznij powtórkę słów).</translation>
    </message>
    <message id="s66408">
        <source>The repetition files could not be opened, so they can be neither made anew nor packed.</source>
        <translation>Nie można otworzyć plików powtórek, więc nie można ich ani utworzyć od nowa, ani spakować.</translation>
    </message>
    <message id="s66500">
        <source>A dictionary cannot hold the character U+0000; it was not inserted.</source>
        <translation>Słownik nie może zawierać znaku U+0000; nie został wstawiony.</translation>
    </message>
    <message id="s66501">
        <source>The dictionary cannot store these characters as they are: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Słownik nie może zapisać tych znaków w obecnej postaci: %s

Zapisać je jako spacje? Wybierz Nie, aby kontynuować edycję.</translation>
    </message>
    <message id="s66502">
        <source>The record was not added to the private dictionary
%s

%s

The private dictionary keeps what it held before.</source>
        <translation>Wpis nie został dodany do słownika prywatnego
%s

%s

Słownik prywatny zachował poprzednią zawartość.</translation>
    </message>
    <message id="s66503">
        <source>No private dictionary has been chosen, so the record cannot be added.

Create a private dictionary now? The record is then added to it.</source>
        <translation>Nie wybrano słownika prywatnego, więc nie można dodać wpisu.

Utworzyć teraz słownik prywatny? Wpis zostanie do niego dodany.</translation>
    </message>
    <message id="s66504">
        <source>The private dictionary
%s
cannot be opened:
%s

Create a new private dictionary now? The record is then added to it.</source>
        <translation>Słownika prywatnego
%s
nie można otworzyć:
%s

Utworzyć teraz nowy słownik prywatny? Wpis zostanie do niego dodany.</translation>
    </message>
    <message id="s66505">
        <source>New private dictionary</source>
        <translation>Nowy słownik prywatny</translation>
    </message>
    <message id="s66506">
        <source>The private dictionary cannot be the dictionary being studied:
%s

Choose another file.</source>
        <translation>Słownik prywatny nie może być słownikiem, którego się uczysz:
%s

Wybierz inny plik.</translation>
    </message>
    <message id="s66507">
        <source>Edit</source>
        <translation>Edycja</translation>
    </message>
    <message id="s66508">
        <source>The private dictionary could not be created
%s

%s</source>
        <translation>Nie można utworzyć słownika prywatnego
%s

%s</translation>
    </message>
    <message id="s66509">
        <source>Could not read the file
%s

%s</source>
        <translation>Nie można odczytać pliku
%s

%s</translation>
    </message>
    <message id="s66600">
        <source>A category named &quot;%s&quot; exists already. Choose another name.</source>
        <translation>Kategoria „%s” już istnieje. Wybierz inną nazwę.</translation>
    </message>
    <message id="s66601">
        <source>A category needs a name.</source>
        <translation>Kategoria musi mieć nazwę.</translation>
    </message>
    <message id="s66602">
        <source>A category name cannot hold line breaks, tabs or other control characters.</source>
        <translation>Nazwa kategorii nie może zawierać podziałów wiersza, tabulatorów ani innych znaków sterujących.</translation>
    </message>
    <message id="s66603">
        <source>The category names are stored in the code page of the translation&apos;s language, which cannot hold these characters: %s

Choose a name without them, or change the language of the translations first.</source>
        <translation>Nazwy kategorii są zapisywane w stronie kodowej języka tłumaczenia, która nie obejmuje tych znaków: %s

Wybierz nazwę bez nich albo najpierw zmień język tłumaczenia.</translation>
    </message>
    <message id="m32774">
        <source>&amp;Levels...</source>
        <translation>&amp;Poziomy...</translation>
    </message>
    <message id="m32775">
        <source>&amp;Fonts...</source>
        <translation>&amp;Czcionki...</translation>
    </message>
    <message id="m32782">
        <source>Clean &amp;statistics</source>
        <translation>&amp;Wyczyść statystykę</translation>
    </message>
    <message id="m32785">
        <source>&amp;Contents</source>
        <translation>&amp;Spis treści</translation>
    </message>
    <message id="m32786">
        <source>&amp;Buttons...</source>
        <translation>P&amp;rzyciski...</translation>
    </message>
    <message id="m32789">
        <source>&amp;Editor of words...</source>
        <translation>&amp;Edytor słów...</translation>
    </message>
    <message id="m32802">
        <source>Fonts</source>
        <translation>Czcionki</translation>
    </message>
    <message id="m32805">
        <source>&amp;Language of dictionary...</source>
        <translation>&amp;Język słownika...</translation>
    </message>
    <message id="m32806">
        <source>&amp;Language of program...</source>
        <translation>&amp;Język programu...</translation>
    </message>
    <message id="m32807">
        <source>&amp;General...</source>
        <translation>&amp;Ogólne...</translation>
    </message>
    <message id="m32809">
        <source>S&amp;wap fields</source>
        <translation>&amp;Zamień pola</translation>
    </message>
    <message id="m32811">
        <source>Dictionary &amp;notes...</source>
        <translation>&amp;Notatki do słownika...</translation>
    </message>
    <message id="m32812">
        <source>&amp;Categories...</source>
        <translation>&amp;Kategorie...</translation>
    </message>
    <message id="m32813">
        <source>&amp;Random order</source>
        <translation>&amp;Losowa kolejność</translation>
    </message>
    <message id="m32815">
        <source>&amp;Repeating...</source>
        <translation>Po&amp;wtórki...</translation>
    </message>
    <message id="m32816">
        <source>&amp;Start to repeat words</source>
        <translation>&amp;Rozpocznij powtórkę słów</translation>
    </message>
    <message id="m32817">
        <source>S&amp;tatistics...</source>
        <translation>&amp;Statystyka...</translation>
    </message>
    <message id="m32818">
        <source>&amp;Automoving of words...</source>
        <translation>&amp;Autoprzegląd słów...</translation>
    </message>
    <message id="m32821">
        <source>Add to private dictionary...</source>
        <translation>Dodaj do słownika prywatnego...</translation>
    </message>
    <message id="m32822">
        <source>&amp;Hide phonetics</source>
        <translation>&amp;Ukryj transkrypcję</translation>
    </message>
    <message id="m32823">
        <source>&amp;Other...</source>
        <translation>&amp;Inne...</translation>
    </message>
    <message id="m57600">
        <source>&amp;New dictionary...</source>
        <translation>&amp;Nowy słownik...</translation>
    </message>
    <message id="m57601">
        <source>&amp;Open dictionary...</source>
        <translation>&amp;Otwórz słownik...</translation>
    </message>
    <message id="m57616">
        <source>Recent File</source>
        <translation>Ostatnie pliki</translation>
    </message>
    <message id="m57632">
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message id="m57634">
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message id="m57635">
        <source>Cut</source>
        <translation>Wytnij</translation>
    </message>
    <message id="m57637">
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message id="m57642">
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message id="m57643">
        <source>Undo</source>
        <translation>Cofnij</translation>
    </message>
    <message id="m57664">
        <source>&amp;About...</source>
        <translation>&amp;O programie...</translation>
    </message>
    <message id="m57665">
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message id="d100.0">
        <source>About Zorvik</source>
        <translation>O programie Zorvik</translation>
    </message>
    <message id="d100.2900">
        <source>A vocabulary trainer: study a dictionary level by level, then repeat what you learned.</source>
        <translation>Trener słownictwa: ucz się słownika poziom po poziomie, a potem powtarzaj to, co już umiesz.</translation>
    </message>
    <message id="d110.0">
        <source>Progress of events</source>
        <translation>Postęp operacji</translation>
    </message>
    <message id="d110.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d130.0">
        <source>Levels</source>
        <translation>Poziomy</translation>
    </message>
    <message id="d130.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d130.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d130.1060">
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message id="d130.2000">
        <source>level name</source>
        <translation>ćwiczenie poziomu</translation>
    </message>
    <message id="d130.2001">
        <source>level points</source>
        <translation>punkty poziomu</translation>
    </message>
    <message id="d130.2002">
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message id="d130.2003">
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message id="d130.2004">
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message id="d130.2005">
        <source>4.</source>
        <translation>4.</translation>
    </message>
    <message id="d130.2006">
        <source>5.</source>
        <translation>5.</translation>
    </message>
    <message id="d130.2007">
        <source>6.</source>
        <translation>6.</translation>
    </message>
    <message id="d130.2008">
        <source>Words in block:</source>
        <translation>Słów w bloku:</translation>
    </message>
    <message id="d130.2009">
        <source>Correct answer:</source>
        <translation>Poprawna odpowiedź:</translation>
    </message>
    <message id="d130.2010">
        <source>+</source>
        <translation>+</translation>
    </message>
    <message id="d130.2011">
        <source>Wrong: –</source>
        <translation>Błędna: –</translation>
    </message>
    <message id="d130.2012">
        <source>Category:</source>
        <translation>Kategoria:</translation>
    </message>
    <message id="d130.2013">
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message id="d131.0">
        <source>Fonts</source>
        <translation>Czcionki</translation>
    </message>
    <message id="d131.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d131.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d131.1001">
        <source>Example:</source>
        <translation>Przykład:</translation>
    </message>
    <message id="d131.1013">
        <source>Font:</source>
        <translation>Czcionka:</translation>
    </message>
    <message id="d131.1014">
        <source>Size:</source>
        <translation>Rozmiar:</translation>
    </message>
    <message id="d131.1015">
        <source>Bold</source>
        <translation>Pogrubienie</translation>
    </message>
    <message id="d131.1016">
        <source>Italic</source>
        <translation>Kursywa</translation>
    </message>
    <message id="d131.1017">
        <source>Underline</source>
        <translation>Podkreślenie</translation>
    </message>
    <message id="d131.1018">
        <source>Exercise/Regime:</source>
        <translation>Ćwiczenie/tryb:</translation>
    </message>
    <message id="d131.1019">
        <source>Field:</source>
        <translation>Pole:</translation>
    </message>
    <message id="d131.1098">
        <source>Text Color</source>
        <translation>Kolor tekstu</translation>
    </message>
    <message id="d131.1099">
        <source>Back Color</source>
        <translation>Kolor tła</translation>
    </message>
    <message id="d131.2100">
        <source>Style</source>
        <translation>Styl</translation>
    </message>
    <message id="d136.0">
        <source>Hardware buttons</source>
        <translation>Przyciski sprzętowe</translation>
    </message>
    <message id="d136.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d136.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d136.1000">
        <source>Key 1 (F5)</source>
        <translation>Przycisk 1 (F5)</translation>
    </message>
    <message id="d136.1001">
        <source>Exercise:</source>
        <translation>Ćwiczenie:</translation>
    </message>
    <message id="d136.1002">
        <source>Key 2 (F6)</source>
        <translation>Przycisk 2 (F6)</translation>
    </message>
    <message id="d136.1004">
        <source>Key 3 (F7), Left</source>
        <translation>Przycisk 3 (F7), w lewo</translation>
    </message>
    <message id="d136.1006">
        <source>Key 4 (F8), OK (Enter)</source>
        <translation>Przycisk 4 (F8), OK (Enter)</translation>
    </message>
    <message id="d136.1008">
        <source>Up</source>
        <translation>W górę</translation>
    </message>
    <message id="d136.1010">
        <source>Down</source>
        <translation>W dół</translation>
    </message>
    <message id="d136.1024">
        <source>Use hardware buttons</source>
        <translation>Używaj przycisków sprzętowych</translation>
    </message>
    <message id="d137.0">
        <source>Editor of words</source>
        <translation>Edytor słów</translation>
    </message>
    <message id="d137.1026">
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message id="d137.1027">
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message id="d137.1028">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="d137.1057">
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message id="d137.1096">
        <source>+ Priv</source>
        <translation>+ Pryw.</translation>
    </message>
    <message id="d137.65535">
        <source>Search:</source>
        <translation>Szukaj:</translation>
    </message>
    <message id="d138.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d138.2900">
        <source>Language of study word:</source>
        <translation>Język słowa do nauki:</translation>
    </message>
    <message id="d138.2901">
        <source>Language of phonetics:</source>
        <translation>Język transkrypcji:</translation>
    </message>
    <message id="d138.2902">
        <source>Language of translation:</source>
        <translation>Język tłumaczenia:</translation>
    </message>
    <message id="d139.0">
        <source>Record</source>
        <translation>Wpis</translation>
    </message>
    <message id="d139.1">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="d139.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d139.1036">
        <source>Translation:</source>
        <translation>Tłumaczenie:</translation>
    </message>
    <message id="d139.1037">
        <source>Phonetics (comments):</source>
        <translation>Transkrypcja (komentarz):</translation>
    </message>
    <message id="d139.1038">
        <source>Word:</source>
        <translation>Słowo:</translation>
    </message>
    <message id="d139.1056">
        <source>Category:</source>
        <translation>Kategoria:</translation>
    </message>
    <message id="d145.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d145.2900">
        <source>Select Language:</source>
        <translation>Wybierz język:</translation>
    </message>
    <message id="d146.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d146.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d146.1039">
        <source>Use virtual keyboard</source>
        <translation>Używaj klawiatury wirtualnej</translation>
    </message>
    <message id="d146.1040">
        <source>Use sound pack</source>
        <translation>Używaj pakietu dźwięków</translation>
    </message>
    <message id="d146.1041">
        <source>Link to a sound pack at repeating</source>
        <translation>Podczas powtórki używaj pakietu dźwięków</translation>
    </message>
    <message id="d146.1079">
        <source>To remind of repeating</source>
        <translation>Przypominaj o powtórce</translation>
    </message>
    <message id="d146.1094">
        <source>Private dictionary:</source>
        <translation>Słownik prywatny:</translation>
    </message>
    <message id="d146.2900">
        <source>after</source>
        <translation>po</translation>
    </message>
    <message id="d146.2901">
        <source>minutes</source>
        <translation>min</translation>
    </message>
    <message id="d146.2902">
        <source>play sound</source>
        <translation>odtwórz dźwięk</translation>
    </message>
    <message id="d146.2903">
        <source>Don’t remind</source>
        <translation>Nie przypominaj od</translation>
    </message>
    <message id="d146.2904">
        <source>to</source>
        <translation>do</translation>
    </message>
    <message id="d146.2905">
        <source>Pdb-files (*.pdb)</source>
        <translation>Pliki PDB (*.pdb)</translation>
    </message>
    <message id="d147.1040">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d147.2900">
        <source>My Device</source>
        <translation>Moje urządzenie</translation>
    </message>
    <message id="d147.2901">
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message id="d147.2902">
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message id="d149.1">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="d149.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d150.0">
        <source>Categories</source>
        <translation>Kategorie</translation>
    </message>
    <message id="d150.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d150.1052">
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message id="d150.1053">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="d150.1054">
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message id="d150.1055">
        <source>Clean statistics</source>
        <translation>Wyczyść statystykę</translation>
    </message>
    <message id="d150.1056">
        <source>Random order</source>
        <translation>Losowa kolejność</translation>
    </message>
    <message id="d151.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d151.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d152.0">
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message id="d152.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d152.1052">
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message id="d152.1053">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="d152.1054">
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message id="d153.1063">
        <source>Use repeating of words</source>
        <translation>Używaj powtórek słów</translation>
    </message>
    <message id="d153.2900">
        <source>Profile of repeating</source>
        <translation>Profil powtórki</translation>
    </message>
    <message id="d153.2901">
        <source>Repeat after</source>
        <translation>Powtórz po</translation>
    </message>
    <message id="d153.2902">
        <source>day</source>
        <translation>dni</translation>
    </message>
    <message id="d153.2903">
        <source>hour</source>
        <translation>godz.</translation>
    </message>
    <message id="d153.2904">
        <source>min</source>
        <translation>min</translation>
    </message>
    <message id="d154.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d155.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d155.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d155.1063">
        <source>only not studied words</source>
        <translation>tylko nienauczone słowa</translation>
    </message>
    <message id="d155.1084">
        <source>Full flashcard</source>
        <translation>Pełna fiszka</translation>
    </message>
    <message id="d155.1085">
        <source>Word before translation</source>
        <translation>Słowo przed tłumaczeniem</translation>
    </message>
    <message id="d155.1086">
        <source>Translation before word</source>
        <translation>Tłumaczenie przed słowem</translation>
    </message>
    <message id="d155.1090">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="d155.1093">
        <source>random order</source>
        <translation>losowa kolejność</translation>
    </message>
    <message id="d155.2900">
        <source>Delay</source>
        <translation>Opóźnienie</translation>
    </message>
    <message id="d155.2901">
        <source>sec.</source>
        <translation>s</translation>
    </message>
    <message id="d155.2902">
        <source>Range of records:</source>
        <translation>Zakres wpisów:</translation>
    </message>
    <message id="d155.2903">
        <source>from</source>
        <translation>od</translation>
    </message>
    <message id="d155.2904">
        <source>to</source>
        <translation>do</translation>
    </message>
    <message id="d155.2905">
        <source>Category:</source>
        <translation>Kategoria:</translation>
    </message>
    <message id="d158.1097">
        <source>Create &apos;zkrepeat.pdb&apos; from &apos;dtrepeat.ini&apos;</source>
        <translation>Utwórz &apos;zkrepeat.pdb&apos; z &apos;dtrepeat.ini&apos;</translation>
    </message>
    <message id="d158.1098">
        <source>Pack the data of repeating</source>
        <translation>Spakuj dane powtórek</translation>
    </message>
    <message id="d159.0">
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message id="d159.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d159.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="d159.1001">
        <source>Red:</source>
        <translation>Czerwony:</translation>
    </message>
    <message id="d159.1003">
        <source>Green:</source>
        <translation>Zielony:</translation>
    </message>
    <message id="d159.1005">
        <source>Blue:</source>
        <translation>Niebieski:</translation>
    </message>
    <message id="d2950.1">
        <source>Pdb-files (*.pdb)</source>
        <translation>Pliki PDB (*.pdb)</translation>
    </message>
</context>
</TS>
