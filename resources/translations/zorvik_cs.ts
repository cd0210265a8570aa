<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name></name>
    <message id="s111">
        <source>Progress</source>
        <translation>Průběh</translation>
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
        <translation>1: Výběr překladu 2 </translation>
    </message>
    <message id="s2002">
        <source>Score: %d/%d</source>
        <translation>Skóre: %d/%d</translation>
    </message>
    <message id="s2003">
        <source>100% </source>
        <translation>100% </translation>
    </message>
    <message id="s2004">
        <source>Score: -d/d </source>
        <translation>Skóre: -d/d </translation>
    </message>
    <message id="s3001">
        <source>English</source>
        <translation>Angličtina</translation>
    </message>
    <message id="s3002">
        <source>Russian</source>
        <translation>Ruština</translation>
    </message>
    <message id="s3003">
        <source>Phonetic symbols</source>
        <translation>Fonetické symboly</translation>
    </message>
    <message id="s3004">
        <source>German</source>
        <translation>Němčina</translation>
    </message>
    <message id="s3005">
        <source>Latvian</source>
        <translation>Lotyština</translation>
    </message>
    <message id="s3006">
        <source>Spanish</source>
        <translation>Španělština</translation>
    </message>
    <message id="s3007">
        <source>Finnish</source>
        <translation>Finština</translation>
    </message>
    <message id="s3008">
        <source>French</source>
        <translation>Francouzština</translation>
    </message>
    <message id="s3009">
        <source>Bulgarian</source>
        <translation>Bulharština</translation>
    </message>
    <message id="s3010">
        <source>Czech</source>
        <translation>Čeština</translation>
    </message>
    <message id="s3011">
        <source>Danish</source>
        <translation>Dánština</translation>
    </message>
    <message id="s3012">
        <source>Dutch</source>
        <translation>Nizozemština</translation>
    </message>
    <message id="s3013">
        <source>Estonian</source>
        <translation>Estonština</translation>
    </message>
    <message id="s3014">
        <source>Faeroese</source>
        <translation>Faerština</translation>
    </message>
    <message id="s3015">
        <source>Greek</source>
        <translation>Řečtina</translation>
    </message>
    <message id="s3016">
        <source>Hebrew</source>
        <translation>Hebrejština</translation>
    </message>
    <message id="s3017">
        <source>Hungarian</source>
        <translation>Maďarština</translation>
    </message>
    <message id="s3018">
        <source>Italian</source>
        <translation>Italština</translation>
    </message>
    <message id="s3019">
        <source>Norwegian</source>
        <translation>Norština</translation>
    </message>
    <message id="s3020">
        <source>Polish</source>
        <translation>Polština</translation>
    </message>
    <message id="s3021">
        <source>Swedish</source>
        <translation>Švédština</translation>
    </message>
    <message id="s3022">
        <source>Arabic</source>
        <translation>Arabština</translation>
    </message>
    <message id="s3023">
        <source>Ukrainian</source>
        <translation>Ukrajinština</translation>
    </message>
    <message id="s3024">
        <source>Turkish</source>
        <translation>Turečtina</translation>
    </message>
    <message id="s3025">
        <source>Kazakh</source>
        <translation>Kazaština</translation>
    </message>
    <message id="s3026">
        <source>Lithuanian</source>
        <translation>Litevština</translation>
    </message>
    <message id="s3027">
        <source>Croatian</source>
        <translation>Chorvatština</translation>
    </message>
    <message id="s32772">
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message id="s32777">
        <source>Tools</source>
        <translation>Nástroje</translation>
    </message>
    <message id="s32781">
        <source>Not to study this word</source>
        <translation>Toto slovo nestudovat</translation>
    </message>
    <message id="s32782">
        <source>Zero the statistics of all records
Clean statistics</source>
        <translation>Vynulovat statistiku všech záznamů
Vymazat statistiku</translation>
    </message>
    <message id="s32808">
        <source>Sound repeat</source>
        <translation>Přehrát zvuk znovu</translation>
    </message>
    <message id="s32813">
        <source>Mix the records in random order
Random order</source>
        <translation>Zamíchat záznamy do náhodného pořadí
Náhodné pořadí</translation>
    </message>
    <message id="s32814">
        <source>Not to study but repeat after</source>
        <translation>Nestudovat, ale zopakovat později</translation>
    </message>
    <message id="s32818">
        <source>Move records in cycle</source>
        <translation>Procházet záznamy dokola</translation>
    </message>
    <message id="s57648">
        <source>Could not open/create the file</source>
        <translation>Soubor nelze otevřít ani vytvořit</translation>
    </message>
    <message id="s57649">
        <source>Do you delete this record?</source>
        <translation>Smazat tento záznam?</translation>
    </message>
    <message id="s61714">
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Zadejte celé číslo od %1 do %2.</translation>
    </message>
    <message id="s61716">
        <source>Please enter no more than %1 characters.</source>
        <translation>Zadejte nejvýše %1 znaků.</translation>
    </message>
    <message id="s64009">
        <source>not defined</source>
        <translation>neurčeno</translation>
    </message>
    <message id="s64010">
        <source>Card</source>
        <translation>Kartička</translation>
    </message>
    <message id="s64011">
        <source>Mosaic</source>
        <translation>Mozaika</translation>
    </message>
    <message id="s64012">
        <source>Select translation</source>
        <translation>Výběr překladu</translation>
    </message>
    <message id="s64013">
        <source>Guess translation</source>
        <translation>Hádání překladu</translation>
    </message>
    <message id="s64014">
        <source>Select word</source>
        <translation>Výběr slova</translation>
    </message>
    <message id="s64015">
        <source>Writing</source>
        <translation>Psaní</translation>
    </message>
    <message id="s64016">
        <source>Guess word</source>
        <translation>Hádání slova</translation>
    </message>
    <message id="s64017">
        <source>Audio test</source>
        <translation>Audiotest</translation>
    </message>
    <message id="s64018">
        <source>Audio-Select translation</source>
        <translation>Audio-výběr překladu</translation>
    </message>
    <message id="s64019">
        <source>Audio-Select word</source>
        <translation>Audio-výběr slova</translation>
    </message>
    <message id="s64020">
        <source>Audio-Writing</source>
        <translation>Audio-psaní</translation>
    </message>
    <message id="s64021">
        <source>Make up a sentence</source>
        <translation>Sestavení věty</translation>
    </message>
    <message id="s65001">
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message id="s65002">
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message id="s65008">
        <source>Open the dictionary.
Use &apos;File\Open dictionary&apos;</source>
        <translation>Otevřete slovník.
Použijte „Soubor\Otevřít slovník“</translation>
    </message>
    <message id="s65009">
        <source>There are no words.</source>
        <translation>Nejsou zde žádná slova.</translation>
    </message>
    <message id="s65017">
        <source>It is necessary to choose at least one level.</source>
        <translation>Je třeba zvolit alespoň jednu úroveň.</translation>
    </message>
    <message id="s65018">
        <source>Word</source>
        <translation>Slovo</translation>
    </message>
    <message id="s65019">
        <source>Transcription</source>
        <translation>Transkripce</translation>
    </message>
    <message id="s65020">
        <source>Translation</source>
        <translation>Překlad</translation>
    </message>
    <message id="s65021">
        <source>The thin red line for the brown fox and lazy dog.</source>
        <translation>Příliš žluťoučký kůň úpěl ďábelské ódy.</translation>
    </message>
    <message id="s65030">
        <source>All statistics of records will be zeroed. Continue? </source>
        <translation>Veškerá statistika záznamů bude vynulována. Pokračovat? </translation>
    </message>
    <message id="s65031">
        <source>not</source>
        <translation>nic</translation>
    </message>
    <message id="s65032">
        <source>Prev word</source>
        <translation>Předch. slovo</translation>
    </message>
    <message id="s65033">
        <source>Next word</source>
        <translation>Další slovo</translation>
    </message>
    <message id="s65034">
        <source>Check as studied (-)</source>
        <translation>Označit jako naučené (-)</translation>
    </message>
    <message id="s65035">
        <source>Up</source>
        <translation>Nahoru</translation>
    </message>
    <message id="s65036">
        <source>Down</source>
        <translation>Dolů</translation>
    </message>
    <message id="s65037">
        <source>Change column</source>
        <translation>Změnit sloupec</translation>
    </message>
    <message id="s65038">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="s65039">
        <source>Forgot</source>
        <translation>Nevím</translation>
    </message>
    <message id="s65040">
        <source>Recalled</source>
        <translation>Vím</translation>
    </message>
    <message id="s65041">
        <source>Answer</source>
        <translation>Odpověď</translation>
    </message>
    <message id="s65042">
        <source>Compare</source>
        <translation>Porovnat</translation>
    </message>
    <message id="s65043">
        <source>Can not allocate a memory</source>
        <translation>Nelze přidělit paměť</translation>
    </message>
    <message id="s65044">
        <source>Editor of words</source>
        <translation>Editor slov</translation>
    </message>
    <message id="s65045">
        <source>Virtual Keyboard</source>
        <translation>Virtuální klávesnice</translation>
    </message>
    <message id="s65046">
        <source>Congratulate!</source>
        <translation>Gratulujeme!</translation>
    </message>
    <message id="s65047">
        <source>You have studied all %d words of the dictionary &apos;%s&apos;.</source>
        <translation>Naučili jste se všechna slova (%d) slovníku „%s“.</translation>
    </message>
    <message id="s65048">
        <source>Choose &apos;File\Open dictionary&apos; to continue. You can clear statistics of words (Tools\Zero fill)</source>
        <translation>Chcete-li pokračovat, zvolte „Soubor\Otevřít slovník“. Statistiku slov můžete vymazat („Nástroje\Vymazat statistiku“).</translation>
    </message>
    <message id="s65049">
        <source>Language of dictionary</source>
        <translation>Jazyk slovníku</translation>
    </message>
    <message id="s65050">
        <source>New dictionary</source>
        <translation>Nový slovník</translation>
    </message>
    <message id="s65052">
        <source>Fonts</source>
        <translation>Písma</translation>
    </message>
    <message id="s65053">
        <source>Hardware buttons</source>
        <translation>Hardwarová tlačítka</translation>
    </message>
    <message id="s65054">
        <source>Levels</source>
        <translation>Úrovně</translation>
    </message>
    <message id="s65056">
        <source>Language of the interface</source>
        <translation>Jazyk rozhraní</translation>
    </message>
    <message id="s65057">
        <source>Other preferences</source>
        <translation>Další nastavení</translation>
    </message>
    <message id="s65058">
        <source>For editing the dictionary on arabian or hebrew use the program &quot;Zorvik Editor&quot;</source>
        <translation>K úpravám slovníku v arabštině nebo hebrejštině použijte program „Zorvik Editor“</translation>
    </message>
    <message id="s65060">
        <source>Open dictionary</source>
        <translation>Otevřít slovník</translation>
    </message>
    <message id="s65061">
        <source>The total sum of points should be less %d.
You need to reduce the levels points.</source>
        <translation>Celkový součet bodů musí být menší než %d.
Snižte body úrovní.</translation>
    </message>
    <message id="s65062">
        <source>no category</source>
        <translation>bez kategorie</translation>
    </message>
    <message id="s65063">
        <source> New value</source>
        <translation> Nová hodnota</translation>
    </message>
    <message id="s65064">
        <source> Edit value</source>
        <translation> Upravit hodnotu</translation>
    </message>
    <message id="s65065">
        <source>Do not create more than 256 categories</source>
        <translation>Nelze vytvořit více než 256 kategorií</translation>
    </message>
    <message id="s65066">
        <source>There is no words in this category.
Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>V této kategorii nejsou žádná slova.
V „Možnosti\Úrovně“ zvolte jinou kategorii.</translation>
    </message>
    <message id="s65067">
        <source>You have studied all words of category &apos;%s&apos;.</source>
        <translation>Naučili jste se všechna slova kategorie „%s“.</translation>
    </message>
    <message id="s65068">
        <source>Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>V „Možnosti\Úrovně“ zvolte jinou kategorii.</translation>
    </message>
    <message id="s65070">
        <source>Dictionary notes</source>
        <translation>Poznámky ke slovníku</translation>
    </message>
    <message id="s65071">
        <source>Categories</source>
        <translation>Kategorie</translation>
    </message>
    <message id="s65072">
        <source>You agree to mix records in the random order?</source>
        <translation>Opravdu zamíchat záznamy do náhodného pořadí?</translation>
    </message>
    <message id="s65073">
        <source>Operation completed.</source>
        <translation>Operace dokončena.</translation>
    </message>
    <message id="s65074">
        <source>Record is not found</source>
        <translation>Záznam nebyl nalezen</translation>
    </message>
    <message id="s65075">
        <source>Dictionary profile</source>
        <translation>Profil slovníku</translation>
    </message>
    <message id="s65076">
        <source>Basic profile</source>
        <translation>Základní profil</translation>
    </message>
    <message id="s65077">
        <source>Audio profile</source>
        <translation>Audioprofil</translation>
    </message>
    <message id="s65085">
        <source>Profiles</source>
        <translation>Profily</translation>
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
        <translation>Nastal čas zopakovat naučená slova (záznamů: %d).
%s
Chcete tato slova zopakovat?</translation>
    </message>
    <message id="s65090">
        <source>Repeating - %s</source>
        <translation>Opakování - %s</translation>
    </message>
    <message id="s65091">
        <source>It is necessary to choose at least one profile.</source>
        <translation>Je třeba zvolit alespoň jeden profil.</translation>
    </message>
    <message id="s65092">
        <source>Please write values of days, hours, minutes for %d repeating.</source>
        <translation>Zadejte dny, hodiny a minuty pro %d. opakování.</translation>
    </message>
    <message id="s65093">
        <source>You have repeated all words!
Do you want to continue the lesson?</source>
        <translation>Zopakovali jste všechna slova!
Chcete v lekci pokračovat?</translation>
    </message>
    <message id="s65094">
        <source>%d records - %d repeating (after%s)
</source>
        <translation>Záznamů: %d – opakování %d (za%s)
</translation>
    </message>
    <message id="s65095">
        <source> %d days</source>
        <translation> %d d</translation>
    </message>
    <message id="s65096">
        <source> %d hours</source>
        <translation> %d h</translation>
    </message>
    <message id="s65097">
        <source> %d minutes</source>
        <translation> %d min</translation>
    </message>
    <message id="s65098">
        <source>R %d-%d: %s</source>
        <translation>O %d-%d: %s</translation>
    </message>
    <message id="s65099">
        <source>Repeating</source>
        <translation>Opakování</translation>
    </message>
    <message id="s65100">
        <source>Statistics</source>
        <translation>Statistika</translation>
    </message>
    <message id="s65101">
        <source>Records: %d</source>
        <translation>Záznamů: %d</translation>
    </message>
    <message id="s65102">
        <source>Learned: %d (%d %%)</source>
        <translation>Naučeno: %d (%d %%)</translation>
    </message>
    <message id="s65106">
        <source>but repeat after</source>
        <translation>ale zopakovat později</translation>
    </message>
    <message id="s65107">
        <source>Check profiles for repeating in form &quot;Options\ Repeating&quot;</source>
        <translation>Zaškrtněte profily pro opakování v „Možnosti\Opakování“</translation>
    </message>
    <message id="s65108">
        <source>Automoving of words</source>
        <translation>Autoposun slov</translation>
    </message>
    <message id="s65109">
        <source>Enter the range of records [a,b], where a &lt; b, and b &lt;= %d</source>
        <translation>Zadejte rozsah záznamů [a,b], kde a &lt; b a b &lt;= %d</translation>
    </message>
    <message id="s65110">
        <source>Pronunciation</source>
        <translation>Výslovnost</translation>
    </message>
    <message id="s65112">
        <source>&lt;hear and specify true value&gt;</source>
        <translation>&lt;poslechněte si a určete správnou hodnotu&gt;</translation>
    </message>
    <message id="s65113">
        <source>Word: (*Private dictionary)</source>
        <translation>Slovo: (*Osobní slovník)</translation>
    </message>
    <message id="s65114">
        <source>Convert &apos;dtrepeat.dat&apos; (old format of repeating system) into &apos;dtrepeat.ini&apos; (new format)?</source>
        <translation>Převést &apos;dtrepeat.dat&apos; (starý formát systému opakování) na &apos;dtrepeat.ini&apos; (nový formát)?</translation>
    </message>
    <message id="s65115">
        <source>Error of records in repeating system.
Use &quot;Options\ Other&quot;, tap the button &quot;Create &apos;zkrepeat.pdb&apos; from&apos;dtrepeat.ini&apos;&quot;</source>
        <translation>Chyba záznamů v systému opakování.
V „Možnosti\Další“ stiskněte tlačítko „Vytvořit &apos;zkrepeat.pdb&apos; z &apos;dtrepeat.ini&apos;“</translation>
    </message>
    <message id="s65116">
        <source>General options</source>
        <translation>Obecná nastavení</translation>
    </message>
    <message id="s65117">
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message id="s65118">
        <source>Operation completed.

Backup copy is %s</source>
        <translation>Operace dokončena.

Záložní kopie: %s</translation>
    </message>
    <message id="s65119">
        <source>There has come a time to repeat studied words

Do you want to repeat these words?</source>
        <translation>Nastal čas zopakovat naučená slova

Chcete tato slova zopakovat?</translation>
    </message>
    <message id="s65120">
        <source>It is a low amount of records for the repeating (it must be more 2)</source>
        <translation>Záznamů k opakování je příliš málo (musí jich být víc než 2)</translation>
    </message>
    <message id="s65121">
        <source>Congratulations!</source>
        <translation>Blahopřejeme!</translation>
    </message>
    <message id="s65122">
        <source>You studied %d words of dictionary &quot;%s&quot;</source>
        <translation>Naučená slova: %d (slovník „%s“)</translation>
    </message>
    <message id="s65123">
        <source>Total time of study - %s</source>
        <translation>Celková doba studia - %s</translation>
    </message>
    <message id="s65124">
        <source>Completed lessons - %d</source>
        <translation>Dokončené lekce - %d</translation>
    </message>
    <message id="s65125">
        <source>Average time of answer - %s</source>
        <translation>Průměrná doba odpovědi - %s</translation>
    </message>
    <message id="s65126">
        <source>Negative answers - %d (%5.1f%%)</source>
        <translation>Chybné odpovědi - %d (%5.1f%%)</translation>
    </message>
    <message id="s65127">
        <source>%d min. %d sec.</source>
        <translation>%d min %d s</translation>
    </message>
    <message id="s66101">
        <source>The help page %s cannot be found.</source>
        <translation>Stránku nápovědy %s nelze najít.</translation>
    </message>
    <message id="s66102">
        <source>Help - Zorvik</source>
        <translation>Nápověda - Zorvik</translation>
    </message>
    <message id="s66103">
        <source>The notes file keeps text in the code page of the translation&apos;s language, which cannot hold these characters: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Soubor poznámek ukládá text v kódové stránce jazyka překladu, která tyto znaky neobsahuje: %s

Uložit je jako mezery? Chcete-li pokračovat v úpravách, zvolte Ne.</translation>
    </message>
    <message id="s66104">
        <source>Zorvik cannot use its data folder %s:
%s</source>
        <translation>Zorvik nemůže použít svou datovou složku %s:
%s</translation>
    </message>
    <message id="s66105">
        <source>Could not find the library of resource</source>
        <translation>Nelze najít jazykový modul rozhraní</translation>
    </message>
    <message id="s66200">
        <source>Could not write the file
%s

%s

The file keeps what it held before; the latest changes are not in it.</source>
        <translation>Soubor nelze zapsat
%s

%s

Soubor si ponechal předchozí obsah; poslední změny v něm nejsou.</translation>
    </message>
    <message id="s66201">
        <source>Could not read the file
%s

%s

It has been kept as
%s
and replaced by default values.</source>
        <translation>Soubor nelze přečíst
%s

%s

Byl uschován jako
%s
a nahrazen výchozími hodnotami.</translation>
    </message>
    <message id="s66202">
        <source>Could not store the answer in the dictionary
%s

%s

The record keeps the points the file holds. Answer again once the file can be written.</source>
        <translation>Odpověď nelze uložit do slovníku
%s

%s

Záznam si ponechává body uložené v souboru. Odpovězte znovu, až bude možné do souboru zapisovat.</translation>
    </message>
    <message id="s66203">
        <source>Cannot create register values

Could not write the file
%s

%s</source>
        <translation>Nelze vytvořit hodnoty registru

Soubor nelze zapsat
%s

%s</translation>
    </message>
    <message id="s66204">
        <source>Could not read the file
%s

%s

It could not be kept aside either; default values are used.</source>
        <translation>Soubor nelze přečíst
%s

%s

Nepodařilo se ho ani uschovat; použijí se výchozí hodnoty.</translation>
    </message>
    <message id="s66210">
        <source>The file is damaged.</source>
        <translation>Soubor je poškozený.</translation>
    </message>
    <message id="s66211">
        <source>Another program is changing the file. Try again later.</source>
        <translation>Soubor mění jiný program. Zkuste to později.</translation>
    </message>
    <message id="s66212">
        <source>The file is too large.</source>
        <translation>Soubor je příliš velký.</translation>
    </message>
    <message id="s66213">
        <source>The file is not a text in a known encoding.</source>
        <translation>Soubor není text ve známém kódování.</translation>
    </message>
    <message id="s66214">
        <source>Unknown error.</source>
        <translation>Neznámá chyba.</translation>
    </message>
    <message id="s66240">
        <source>Could not create the file
%s

%s</source>
        <translation>Soubor nelze vytvořit
%s

%s</translation>
    </message>
    <message id="s66241">
        <source>Could not read the file
%s

%s

Learned words are not scheduled for repetition while it cannot be read.</source>
        <translation>Soubor nelze přečíst
%s

%s

Dokud jej nelze přečíst, naučená slova se k opakování neplánují.</translation>
    </message>
    <message id="s66280">
        <source>The repetition files could not be used:
%s</source>
        <translation>Soubory opakování nelze použít:
%s</translation>
    </message>
    <message id="s66281">
        <source>Words to repeat</source>
        <translation>Slova k opakování</translation>
    </message>
    <message id="s66282">
        <source>%d learned words are due for repetition.</source>
        <translation>Naučená slova k opakování: %d.</translation>
    </message>
    <message id="s66300">
        <source>The picture of &quot;%s&quot; cannot be shown.
%s

%s</source>
        <translation>Obrázek ke slovu „%s“ nelze zobrazit.
%s

%s</translation>
    </message>
    <message id="s66301">
        <source>The picture is damaged or is not a JPEG picture.</source>
        <translation>Obrázek je poškozený nebo to není obrázek JPEG.</translation>
    </message>
    <message id="s66302">
        <source>The picture has more pixels than Zorvik shows (36 million).</source>
        <translation>Obrázek má více pixelů, než Zorvik zobrazí (36 milionů).</translation>
    </message>
    <message id="s66303">
        <source>The picture pack cannot be read.</source>
        <translation>Balíček obrázků nelze přečíst.</translation>
    </message>
    <message id="s66401">
        <source>The schedule holds as many entries as a dictionary can.</source>
        <translation>Rozvrh obsahuje tolik položek, kolik jich slovník pojme.</translation>
    </message>
    <message id="s66402">
        <source>The file does not exist.</source>
        <translation>Soubor neexistuje.</translation>
    </message>
    <message id="s66403">
        <source>The file is not open.</source>
        <translation>Soubor není otevřený.</translation>
    </message>
    <message id="s66404">
        <source>Reminders cannot start Zorvik on this computer: there is neither a systemd user service manager nor the &quot;at&quot; command. Due words are announced only while Zorvik runs.</source>
        <translation>Připomínky nemohou na tomto počítači spouštět Zorvik: chybí uživatelský správce služeb systemd i příkaz „at“. Slova k opakování se ohlašují, jen když Zorvik běží.</translation>
    </message>
    <message id="s66405">
        <source>The repetition dictionary was not made anew:
%s

%s</source>
        <translation>Slovník opakování nebyl vytvořen znovu:
%s

%s</translation>
    </message>
    <message id="s66406">
        <source>The data of repeating were not packed; the files keep what they held before:
%s

%s</source>
        <translation>Data opakování nebyla zhuštěna; soubory si ponechaly předchozí obsah:
%s

%s</translation>
    </message>
    <message id="s66407">
        <source>The repetition files are in use while words are repeated. End the repetition first (File &gt; Start to repeat words).</source>
        <translation>Soubory opakování se používají, dokud se opakují slova. Nejprve opakování ukončete (Soubor &gt; Začít opakovat slova).</translation>
    </message>
    <message id="s66408">
        <source>The repetition files could not be opened, so they can be neither made anew nor packed.</source>
        <translation>Soubory opakování nelze otevřít, a proto je nelze ani vytvořit znovu, ani zhustit.</translation>
    </message>
    <message id="s66500">
        <source>A dictionary cannot hold the character U+0000; it was not inserted.</source>
        <translation>Slovník nemůže obsahovat znak U+0000; nebyl vložen.</translation>
    </message>
    <message id="s66501">
        <source>The dictionary cannot store these characters as they are: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Slovník nemůže tyto znaky uložit tak, jak jsou: %s

Uložit je jako mezery? Chcete-li pokračovat v úpravách, zvolte Ne.</translation>
    </message>
    <message id="s66502">
        <source>The record was not added to the private dictionary
%s

%s

The private dictionary keeps what it held before.</source>
        <translation>Záznam nebyl přidán do osobního slovníku
%s

%s

Osobní slovník si ponechal předchozí obsah.</translation>
    </message>
    <message id="s66503">
        <source>No private dictionary has been chosen, so the record cannot be added.

Create a private dictionary now? The record is then added to it.</source>
        <translation>Není zvolen žádný osobní slovník, a proto záznam nelze přidat.

Vytvořit osobní slovník nyní? Záznam se do něj pak přidá.</translation>
    </message>
    <message id="s66504">
        <source>The private dictionary
%s
cannot be opened:
%s

Create a new private dictionary now? The record is then added to it.</source>
        <translation>Osobní slovník
%s
nelze otevřít:
%s

Vytvořit nyní nový osobní slovník? Záznam se do něj pak přidá.</translation>
    </message>
    <message id="s66505">
        <source>New private dictionary</source>
        <translation>Nový osobní slovník</translation>
    </message>
    <message id="s66506">
        <source>The private dictionary cannot be the dictionary being studied:
%s

Choose another file.</source>
        <translation>Osobní slovník nemůže být slovník, který se právě studuje:
%s

Zvolte jiný soubor.</translation>
    </message>
    <message id="s66507">
        <source>Edit</source>
        <translation>Úpravy</translation>
    </message>
    <message id="s66508">
        <source>The private dictionary could not be created
%s

%s</source>
        <translation>Osobní slovník nelze vytvořit
%s

%s</translation>
    </message>
    <message id="s66509">
        <source>Could not read the file
%s

%s</source>
        <translation>Soubor nelze přečíst
%s

%s</translation>
    </message>
    <message id="s66600">
        <source>A category named &quot;%s&quot; exists already. Choose another name.</source>
        <translation>Kategorie „%s“ již existuje. Zvolte jiný název.</translation>
    </message>
    <message id="s66601">
        <source>A category needs a name.</source>
        <translation>Kategorie musí mít název.</translation>
    </message>
    <message id="s66602">
        <source>A category name cannot hold line breaks, tabs or other control characters.</source>
        <translation>Název kategorie nesmí obsahovat zalomení řádků, tabulátory ani jiné řídicí znaky.</translation>
    </message>
    <message id="s66603">
        <source>The category names are stored in the code page of the translation&apos;s language, which cannot hold these characters: %s

Choose a name without them, or change the language of the translations first.</source>
        <translation>Názvy kategorií se ukládají v kódové stránce jazyka překladu, která tyto znaky neobsahuje: %s

Zvolte název bez nich, nebo nejprve změňte jazyk překladu.</translation>
    </message>
    <message id="m32774">
        <source>&amp;Levels...</source>
        <translation>Ú&amp;rovně...</translation>
    </message>
    <message id="m32775">
        <source>&amp;Fonts...</source>
        <translation>&amp;Písma...</translation>
    </message>
    <message id="m32782">
        <source>Clean &amp;statistics</source>
        <translation>&amp;Vymazat statistiku</translation>
    </message>
    <message id="m32785">
        <source>&amp;Contents</source>
        <translation>&amp;Obsah</translation>
    </message>
    <message id="m32786">
        <source>&amp;Buttons...</source>
        <translation>&amp;Tlačítka...</translation>
    </message>
    <message id="m32789">
        <source>&amp;Editor of words...</source>
        <translation>&amp;Editor slov...</translation>
    </message>
    <message id="m32802">
        <source>Fonts</source>
        <translation>Písma</translation>
    </message>
    <message id="m32805">
        <source>&amp;Language of dictionary...</source>
        <translation>&amp;Jazyk slovníku...</translation>
    </message>
    <message id="m32806">
        <source>&amp;Language of program...</source>
        <translation>&amp;Jazyk programu...</translation>
    </message>
    <message id="m32807">
        <source>&amp;General...</source>
        <translation>O&amp;becné...</translation>
    </message>
    <message id="m32809">
        <source>S&amp;wap fields</source>
        <translation>Pro&amp;hodit pole</translation>
    </message>
    <message id="m32811">
        <source>Dictionary &amp;notes...</source>
        <translation>&amp;Poznámky ke slovníku...</translation>
    </message>
    <message id="m32812">
        <source>&amp;Categories...</source>
        <translation>&amp;Kategorie...</translation>
    </message>
    <message id="m32813">
        <source>&amp;Random order</source>
        <translation>&amp;Náhodné pořadí</translation>
    </message>
    <message id="m32815">
        <source>&amp;Repeating...</source>
        <translation>&amp;Opakování...</translation>
    </message>
    <message id="m32816">
        <source>&amp;Start to repeat words</source>
        <translation>&amp;Začít opakovat slova</translation>
    </message>
    <message id="m32817">
        <source>S&amp;tatistics...</source>
        <translation>&amp;Statistika...</translation>
    </message>
    <message id="m32818">
        <source>&amp;Automoving of words...</source>
        <translation>&amp;Autoposun slov...</translation>
    </message>
    <message id="m32821">
        <source>Add to private dictionary...</source>
        <translation>Přidat do osobního slovníku...</translation>
    </message>
    <message id="m32822">
        <source>&amp;Hide phonetics</source>
        <translation>&amp;Skrýt transkripci</translation>
    </message>
    <message id="m32823">
        <source>&amp;Other...</source>
        <translation>&amp;Další...</translation>
    </message>
    <message id="m57600">
        <source>&amp;New dictionary...</source>
        <translation>&amp;Nový slovník...</translation>
    </message>
    <message id="m57601">
        <source>&amp;Open dictionary...</source>
        <translation>&amp;Otevřít slovník...</translation>
    </message>
    <message id="m57616">
        <source>Recent File</source>
        <translation>Poslední soubory</translation>
    </message>
    <message id="m57632">
        <source>Clear</source>
        <translation>Vymazat</translation>
    </message>
    <message id="m57634">
        <source>Copy</source>
        <translation>Kopírovat</translation>
    </message>
    <message id="m57635">
        <source>Cut</source>
        <translation>Vyjmout</translation>
    </message>
    <message id="m57637">
        <source>Paste</source>
        <translation>Vložit</translation>
    </message>
    <message id="m57642">
        <source>Select All</source>
        <translation>Vybrat vše</translation>
    </message>
    <message id="m57643">
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message id="m57664">
        <source>&amp;About...</source>
        <translation>O &amp;programu...</translation>
    </message>
    <message id="m57665">
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message id="d100.0">
        <source>About Zorvik</source>
        <translation>O programu Zorvik</translation>
    </message>
    <message id="d100.2900">
        <source>A vocabulary trainer: study a dictionary level by level, then repeat what you learned.</source>
        <translation>Trenažér slovní zásoby: studujte slovník úroveň po úrovni a potom opakujte, co jste se naučili.</translation>
    </message>
    <message id="d110.0">
        <source>Progress of events</source>
        <translation>Průběh operace</translation>
    </message>
    <message id="d110.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d130.0">
        <source>Levels</source>
        <translation>Úrovně</translation>
    </message>
    <message id="d130.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d130.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d130.1060">
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message id="d130.2000">
        <source>level name</source>
        <translation>cvičení úrovně</translation>
    </message>
    <message id="d130.2001">
        <source>level points</source>
        <translation>body úrovně</translation>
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
        <translation>Slov v bloku:</translation>
    </message>
    <message id="d130.2009">
        <source>Correct answer:</source>
        <translation>Správná odpověď:</translation>
    </message>
    <message id="d130.2010">
        <source>+</source>
        <translation>+</translation>
    </message>
    <message id="d130.2011">
        <source>Wrong: –</source>
        <translation>Chybná: –</translation>
    </message>
    <message id="d130.2012">
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message id="d130.2013">
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message id="d131.0">
        <source>Fonts</source>
        <translation>Písma</translation>
    </message>
    <message id="d131.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d131.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d131.1001">
        <source>Example:</source>
        <translation>Ukázka:</translation>
    </message>
    <message id="d131.1013">
        <source>Font:</source>
        <translation>Písmo:</translation>
    </message>
    <message id="d131.1014">
        <source>Size:</source>
        <translation>Velikost:</translation>
    </message>
    <message id="d131.1015">
        <source>Bold</source>
        <translation>Tučné</translation>
    </message>
    <message id="d131.1016">
        <source>Italic</source>
        <translation>Kurzíva</translation>
    </message>
    <message id="d131.1017">
        <source>Underline</source>
        <translation>Podtržené</translation>
    </message>
    <message id="d131.1018">
        <source>Exercise/Regime:</source>
        <translation>Cvičení/režim:</translation>
    </message>
    <message id="d131.1019">
        <source>Field:</source>
        <translation>Pole:</translation>
    </message>
    <message id="d131.1098">
        <source>Text Color</source>
        <translation>Barva textu</translation>
    </message>
    <message id="d131.1099">
        <source>Back Color</source>
        <translation>Barva pozadí</translation>
    </message>
    <message id="d131.2100">
        <source>Style</source>
        <translation>Styl</translation>
    </message>
    <message id="d136.0">
        <source>Hardware buttons</source>
        <translation>Hardwarová tlačítka</translation>
    </message>
    <message id="d136.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d136.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d136.1000">
        <source>Key 1 (F5)</source>
        <translation>Tlačítko 1 (F5)</translation>
    </message>
    <message id="d136.1001">
        <source>Exercise:</source>
        <translation>Cvičení:</translation>
    </message>
    <message id="d136.1002">
        <source>Key 2 (F6)</source>
        <translation>Tlačítko 2 (F6)</translation>
    </message>
    <message id="d136.1004">
        <source>Key 3 (F7), Left</source>
        <translation>Tlačítko 3 (F7), vlevo</translation>
    </message>
    <message id="d136.1006">
        <source>Key 4 (F8), OK (Enter)</source>
        <translation>Tlačítko 4 (F8), OK (Enter)</translation>
    </message>
    <message id="d136.1008">
        <source>Up</source>
        <translation>Nahoru</translation>
    </message>
    <message id="d136.1010">
        <source>Down</source>
        <translation>Dolů</translation>
    </message>
    <message id="d136.1024">
        <source>Use hardware buttons</source>
        <translation>Používat hardwarová tlačítka</translation>
    </message>
    <message id="d137.0">
        <source>Editor of words</source>
        <translation>Editor slov</translation>
    </message>
    <message id="d137.1026">
        <source>New</source>
        <translation>Nový</translation>
    </message>
    <message id="d137.1027">
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message id="d137.1028">
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message id="d137.1057">
        <source>Find</source>
        <translation>Najít</translation>
    </message>
    <message id="d137.1096">
        <source>+ Priv</source>
        <translation>+ Osob.</translation>
    </message>
    <message id="d137.65535">
        <source>Search:</source>
        <translation>Hledat:</translation>
    </message>
    <message id="d138.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d138.2900">
        <source>Language of study word:</source>
        <translation>Jazyk studovaného slova:</translation>
    </message>
    <message id="d138.2901">
        <source>Language of phonetics:</source>
        <translation>Jazyk transkripce:</translation>
    </message>
    <message id="d138.2902">
        <source>Language of translation:</source>
        <translation>Jazyk překladu:</translation>
    </message>
    <message id="d139.0">
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message id="d139.1">
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message id="d139.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d139.1036">
        <source>Translation:</source>
        <translation>Překlad:</translation>
    </message>
    <message id="d139.1037">
        <source>Phonetics (comments):</source>
        <translation>Transkripce (komentář):</translation>
    </message>
    <message id="d139.1038">
        <source>Word:</source>
        <translation>Slovo:</translation>
    </message>
    <message id="d139.1056">
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message id="d145.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d145.2900">
        <source>Select Language:</source>
        <translation>Vyberte jazyk:</translation>
    </message>
    <message id="d146.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d146.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d146.1039">
        <source>Use virtual keyboard</source>
        <translation>Používat virtuální klávesnici</translation>
    </message>
    <message id="d146.1040">
        <source>Use sound pack</source>
        <translation>Používat zvukový balíček</translation>
    </message>
    <message id="d146.1041">
        <source>Link to a sound pack at repeating</source>
        <translation>Při opakování připojit zvukový balíček</translation>
    </message>
    <message id="d146.1079">
        <source>To remind of repeating</source>
        <translation>Připomínat opakování</translation>
    </message>
    <message id="d146.1094">
        <source>Private dictionary:</source>
        <translation>Osobní slovník:</translation>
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
        <translation>přehrát zvuk</translation>
    </message>
    <message id="d146.2903">
        <source>Don’t remind</source>
        <translation>Nepřipomínat od</translation>
    </message>
    <message id="d146.2904">
        <source>to</source>
        <translation>do</translation>
    </message>
    <message id="d146.2905">
        <source>Pdb-files (*.pdb)</source>
        <translation>Soubory PDB (*.pdb)</translation>
    </message>
    <message id="d147.1040">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d147.2900">
        <source>My Device</source>
        <translation>Moje zařízení</translation>
    </message>
    <message id="d147.2901">
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message id="d147.2902">
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message id="d149.1">
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message id="d149.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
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
        <translation>Upravit</translation>
    </message>
    <message id="d150.1053">
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message id="d150.1054">
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message id="d150.1055">
        <source>Clean statistics</source>
        <translation>Vymazat statistiku</translation>
    </message>
    <message id="d150.1056">
        <source>Random order</source>
        <translation>Náhodné pořadí</translation>
    </message>
    <message id="d151.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d151.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d152.0">
        <source>Profiles</source>
        <translation>Profily</translation>
    </message>
    <message id="d152.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d152.1052">
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message id="d152.1053">
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message id="d152.1054">
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message id="d153.1063">
        <source>Use repeating of words</source>
        <translation>Používat opakování slov</translation>
    </message>
    <message id="d153.2900">
        <source>Profile of repeating</source>
        <translation>Profil opakování</translation>
    </message>
    <message id="d153.2901">
        <source>Repeat after</source>
        <translation>Opakovat za</translation>
    </message>
    <message id="d153.2902">
        <source>day</source>
        <translation>den</translation>
    </message>
    <message id="d153.2903">
        <source>hour</source>
        <translation>hod.</translation>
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
        <translation>Zrušit</translation>
    </message>
    <message id="d155.1063">
        <source>only not studied words</source>
        <translation>jen nenaučená slova</translation>
    </message>
    <message id="d155.1084">
        <source>Full flashcard</source>
        <translation>Celá kartička</translation>
    </message>
    <message id="d155.1085">
        <source>Word before translation</source>
        <translation>Slovo před překladem</translation>
    </message>
    <message id="d155.1086">
        <source>Translation before word</source>
        <translation>Překlad před slovem</translation>
    </message>
    <message id="d155.1090">
        <source>Start</source>
        <translation>Spustit</translation>
    </message>
    <message id="d155.1093">
        <source>random order</source>
        <translation>náhodné pořadí</translation>
    </message>
    <message id="d155.2900">
        <source>Delay</source>
        <translation>Prodleva</translation>
    </message>
    <message id="d155.2901">
        <source>sec.</source>
        <translation>s</translation>
    </message>
    <message id="d155.2902">
        <source>Range of records:</source>
        <translation>Rozsah záznamů:</translation>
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
        <translation>Kategorie:</translation>
    </message>
    <message id="d158.1097">
        <source>Create &apos;zkrepeat.pdb&apos; from &apos;dtrepeat.ini&apos;</source>
        <translation>Vytvořit &apos;zkrepeat.pdb&apos; z &apos;dtrepeat.ini&apos;</translation>
    </message>
    <message id="d158.1098">
        <source>Pack the data of repeating</source>
        <translation>Zhustit data opakování</translation>
    </message>
    <message id="d159.0">
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message id="d159.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d159.2">
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message id="d159.1001">
        <source>Red:</source>
        <translation>Červená:</translation>
    </message>
    <message id="d159.1003">
        <source>Green:</source>
        <translation>Zelená:</translation>
    </message>
    <message id="d159.1005">
        <source>Blue:</source>
        <translation>Modrá:</translation>
    </message>
    <message id="d2950.1">
        <source>Pdb-files (*.pdb)</source>
        <translation>Soubory PDB (*.pdb)</translation>
    </message>
</context>
</TS>
