<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et_EE" sourcelanguage="en">
<context>
    <name></name>
    <message id="s111">
        <source>Progress</source>
        <translation>Edenemine</translation>
    </message>
    <message id="s128">
        <source>Zorvik

Zorvik


Zorvik.Document
Zorvik Document</source>
        <translation>Zorvik

Zorvik


Zorvik.Document
Zorviku dokument</translation>
    </message>
    <message id="s2001">
        <source>1: Select translation 2 </source>
        <translation>1: Tõlke valimine 2 </translation>
    </message>
    <message id="s2002">
        <source>Score: %d/%d</source>
        <translation>Punktid: %d/%d</translation>
    </message>
    <message id="s2003">
        <source>100% </source>
        <translation>100% </translation>
    </message>
    <message id="s2004">
        <source>Score: -d/d </source>
        <translation>Punktid: -d/d </translation>
    </message>
    <message id="s3001">
        <source>English</source>
        <translation>Inglise keel</translation>
    </message>
    <message id="s3002">
        <source>Russian</source>
        <translation>Vene keel</translation>
    </message>
    <message id="s3003">
        <source>Phonetic symbols</source>
        <translation>Foneetilised sümbolid</translation>
    </message>
    <message id="s3004">
        <source>German</source>
        <translation>Saksa keel</translation>
    </message>
    <message id="s3005">
        <source>Latvian</source>
        <translation>Läti keel</translation>
    </message>
    <message id="s3006">
        <source>Spanish</source>
        <translation>Hispaania keel</translation>
    </message>
    <message id="s3007">
        <source>Finnish</source>
        <translation>Soome keel</translation>
    </message>
    <message id="s3008">
        <source>French</source>
        <translation>Prantsuse keel</translation>
    </message>
    <message id="s3009">
        <source>Bulgarian</source>
        <translation>Bulgaaria keel</translation>
    </message>
    <message id="s3010">
        <source>Czech</source>
        <translation>Tšehhi keel</translation>
    </message>
    <message id="s3011">
        <source>Danish</source>
        <translation>Taani keel</translation>
    </message>
    <message id="s3012">
        <source>Dutch</source>
        <translation>Hollandi keel</translation>
    </message>
    <message id="s3013">
        <source>Estonian</source>
        <translation>Eesti keel</translation>
    </message>
    <message id="s3014">
        <source>Faeroese</source>
        <translation>Fääri keel</translation>
    </message>
    <message id="s3015">
        <source>Greek</source>
        <translation>Kreeka keel</translation>
    </message>
    <message id="s3016">
        <source>Hebrew</source>
        <translation>Heebrea keel</translation>
    </message>
    <message id="s3017">
        <source>Hungarian</source>
        <translation>Ungari keel</translation>
    </message>
    <message id="s3018">
        <source>Italian</source>
        <translation>Itaalia keel</translation>
    </message>
    <message id="s3019">
        <source>Norwegian</source>
        <translation>Norra keel</translation>
    </message>
    <message id="s3020">
        <source>Polish</source>
        <translation>Poola keel</translation>
    </message>
    <message id="s3021">
        <source>Swedish</source>
        <translation>Rootsi keel</translation>
    </message>
    <message id="s3022">
        <source>Arabic</source>
        <translation>Araabia keel</translation>
    </message>
    <message id="s3023">
        <source>Ukrainian</source>
        <translation>Ukraina keel</translation>
    </message>
    <message id="s3024">
        <source>Turkish</source>
        <translation>Türgi keel</translation>
    </message>
    <message id="s3025">
        <source>Kazakh</source>
        <translation>Kasahhi keel</translation>
    </message>
    <message id="s3026">
        <source>Lithuanian</source>
        <translation>Leedu keel</translation>
    </message>
    <message id="s3027">
        <source>Croatian</source>
        <translation>Horvaadi keel</translation>
    </message>
    <message id="s32772">
        <source>Options</source>
        <translation>Seaded</translation>
    </message>
    <message id="s32777">
        <source>Tools</source>
        <translation>Tööriistad</translation>
    </message>
    <message id="s32781">
        <source>Not to study this word</source>
        <translation>Jäta see sõna õppimata</translation>
    </message>
    <message id="s32782">
        <source>Zero the statistics of all records
Clean statistics</source>
        <translation>Nulli kõigi kirjete statistika
Tühjenda statistika</translation>
    </message>
    <message id="s32808">
        <source>Sound repeat</source>
        <translation>Korda heli</translation>
    </message>
    <message id="s32813">
        <source>Mix the records in random order
Random order</source>
        <translation>Sega kirjed juhuslikku järjekorda
Juhuslik järjekord</translation>
    </message>
    <message id="s32814">
        <source>Not to study but repeat after</source>
        <translation>Jäta õppimata, kuid korda hiljem</translation>
    </message>
    <message id="s32818">
        <source>Move records in cycle</source>
        <translation>Näita kirjeid ringiratast</translation>
    </message>
    <message id="s57648">
        <source>Could not open/create the file</source>
        <translation>Faili ei saanud avada ega luua</translation>
    </message>
    <message id="s57649">
        <source>Do you delete this record?</source>
        <translation>Kas kustutada see kirje?</translation>
    </message>
    <message id="s61714">
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Sisesta täisarv vahemikus %1 kuni %2.</translation>
    </message>
    <message id="s61716">
        <source>Please enter no more than %1 characters.</source>
        <translation>Sisesta kuni %1 märki.</translation>
    </message>
    <message id="s64009">
        <source>not defined</source>
        <translation>määramata</translation>
    </message>
    <message id="s64010">
        <source>Card</source>
        <translation>Kaart</translation>
    </message>
    <message id="s64011">
        <source>Mosaic</source>
        <translation>Mosaiik</translation>
    </message>
    <message id="s64012">
        <source>Select translation</source>
        <translation>Tõlke valimine</translation>
    </message>
    <message id="s64013">
        <source>Guess translation</source>
        <translation>Tõlke arvamine</translation>
    </message>
    <message id="s64014">
        <source>Select word</source>
        <translation>Sõna valimine</translation>
    </message>
    <message id="s64015">
        <source>Writing</source>
        <translation>Kirjutamine</translation>
    </message>
    <message id="s64016">
        <source>Guess word</source>
        <translation>Sõna arvamine</translation>
    </message>
    <message id="s64017">
        <source>Audio test</source>
        <translation>Audiotest</translation>
    </message>
    <message id="s64018">
        <source>Audio-Select translation</source>
        <translation>Audio: tõlke valimine</translation>
    </message>
    <message id="s64019">
        <source>Audio-Select word</source>
        <translation>Audio: sõna valimine</translation>
    </message>
    <message id="s64020">
        <source>Audio-Writing</source>
        <translation>Audio: kirjutamine</translation>
    </message>
    <message id="s64021">
        <source>Make up a sentence</source>
        <translation>Lause koostamine</translation>
    </message>
    <message id="s65001">
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message id="s65002">
        <source>Help</source>
        <translation>Abi</translation>
    </message>
    <message id="s65008">
        <source>Open the dictionary.
Use &apos;File\Open dictionary&apos;</source>
        <translation>Ava sõnastik.
Vali „Fail\Ava sõnastik“</translation>
    </message>
    <message id="s65009">
        <source>There are no words.</source>
        <translation>Sõnu pole.</translation>
    </message>
    <message id="s65017">
        <source>It is necessary to choose at least one level.</source>
        <translation>Vali vähemalt üks tase.</translation>
    </message>
    <message id="s65018">
        <source>Word</source>
        <translation>Sõna</translation>
    </message>
    <message id="s65019">
        <source>Transcription</source>
        <translation>Transkriptsioon</translation>
    </message>
    <message id="s65020">
        <source>Translation</source>
        <translation>Tõlge</translation>
    </message>
    <message id="s65021">
        <source>The thin red line for the brown fox and lazy dog.</source>
        <translation>Põdur Zagrebi tšellomängija-följetonist Ciqo külmetas kehvas garaažis.</translation>
    </message>
    <message id="s65030">
        <source>All statistics of records will be zeroed. Continue? </source>
        <translation>Kõigi kirjete statistika nullitakse. Kas jätkata? </translation>
    </message>
    <message id="s65031">
        <source>not</source>
        <translation>puudub</translation>
    </message>
    <message id="s65032">
        <source>Prev word</source>
        <translation>Eelm. sõna</translation>
    </message>
    <message id="s65033">
        <source>Next word</source>
        <translation>Järgm. sõna</translation>
    </message>
    <message id="s65034">
        <source>Check as studied (-)</source>
        <translation>Märgi õpituks (-)</translation>
    </message>
    <message id="s65035">
        <source>Up</source>
        <translation>Üles</translation>
    </message>
    <message id="s65036">
        <source>Down</source>
        <translation>Alla</translation>
    </message>
    <message id="s65037">
        <source>Change column</source>
        <translation>Vaheta veergu</translation>
    </message>
    <message id="s65038">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="s65039">
        <source>Forgot</source>
        <translation>Unustasin</translation>
    </message>
    <message id="s65040">
        <source>Recalled</source>
        <translation>Mäletan</translation>
    </message>
    <message id="s65041">
        <source>Answer</source>
        <translation>Vastus</translation>
    </message>
    <message id="s65042">
        <source>Compare</source>
        <translation>Võrdle</translation>
    </message>
    <message id="s65043">
        <source>Can not allocate a memory</source>
        <translation>Mälu ei õnnestu eraldada</translation>
    </message>
    <message id="s65044">
        <source>Editor of words</source>
        <translation>Sõnade redaktor</translation>
    </message>
    <message id="s65045">
        <source>Virtual Keyboard</source>
        <translation>Virtuaalklaviatuur</translation>
    </message>
    <message id="s65046">
        <source>Congratulate!</source>
        <translation>Palju õnne!</translation>
    </message>
    <message id="s65047">
        <source>You have studied all %d words of the dictionary &apos;%s&apos;.</source>
        <translation>Oled õppinud kõik sõnad (%d) sõnastikust „%s“.</translation>
    </message>
    <message id="s65048">
        <source>Choose &apos;File\Open dictionary&apos; to continue. You can clear statistics of words (Tools\Zero fill)</source>
        <translation>Jätkamiseks vali „Fail\Ava sõnastik“. Sõnade statistika saad tühjendada („Tööriistad\Tühjenda statistika“).</translation>
    </message>
    <message id="s65049">
        <source>Language of dictionary</source>
        <translation>Sõnastiku keel</translation>
    </message>
    <message id="s65050">
        <source>New dictionary</source>
        <translation>Uus sõnastik</translation>
    </message>
    <message id="s65052">
        <source>Fonts</source>
        <translation>Fondid</translation>
    </message>
    <message id="s65053">
        <source>Hardware buttons</source>
        <translation>Riistvaranupud</translation>
    </message>
    <message id="s65054">
        <source>Levels</source>
        <translation>Tasemed</translation>
    </message>
    <message id="s65056">
        <source>Language of the interface</source>
        <translation>Liidese keel</translation>
    </message>
    <message id="s65057">
        <source>Other preferences</source>
        <translation>Muud seaded</translation>
    </message>
    <message id="s65058">
        <source>For editing the dictionary on arabian or hebrew use the program &quot;Zorvik Editor&quot;</source>
        <translation>Araabia- või heebreakeelse sõnastiku muutmiseks kasuta programmi „Zorvik Editor“</translation>
    </message>
    <message id="s65060">
        <source>Open dictionary</source>
        <translation>Ava sõnastik</translation>
    </message>
    <message id="s65061">
        <source>The total sum of points should be less %d.
You need to reduce the levels points.</source>
        <translation>Punktide kogusumma peab olema väiksem kui %d.
Vähenda tasemete punkte.</translation>
    </message>
    <message id="s65062">
        <source>no category</source>
        <translation>kategooriata</translation>
    </message>
    <message id="s65063">
        <source> New value</source>
        <translation> Uus väärtus</translation>
    </message>
    <message id="s65064">
        <source> Edit value</source>
        <translation> Muuda väärtust</translation>
    </message>
    <message id="s65065">
        <source>Do not create more than 256 categories</source>
        <translation>Üle 256 kategooria ei saa luua</translation>
    </message>
    <message id="s65066">
        <source>There is no words in this category.
Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>Selles kategoorias pole sõnu.
Vali „Seaded\Tasemed“ kaudu mõni teine kategooria.</translation>
    </message>
    <message id="s65067">
        <source>You have studied all words of category &apos;%s&apos;.</source>
        <translation>Oled õppinud kõik kategooria „%s“ sõnad.</translation>
    </message>
    <message id="s65068">
        <source>Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>Vali „Seaded\Tasemed“ kaudu mõni teine kategooria.</translation>
    </message>
    <message id="s65070">
        <source>Dictionary notes</source>
        <translation>Sõnastiku märkmed</translation>
    </message>
    <message id="s65071">
        <source>Categories</source>
        <translation>Kategooriad</translation>
    </message>
    <message id="s65072">
        <source>You agree to mix records in the random order?</source>
        <translation>Kas segada kirjed juhuslikku järjekorda?</translation>
    </message>
    <message id="s65073">
        <source>Operation completed.</source>
        <translation>Toiming on lõpetatud.</translation>
    </message>
    <message id="s65074">
        <source>Record is not found</source>
        <translation>Kirjet ei leitud</translation>
    </message>
    <message id="s65075">
        <source>Dictionary profile</source>
        <translation>Sõnastiku profiil</translation>
    </message>
    <message id="s65076">
        <source>Basic profile</source>
        <translation>Põhiprofiil</translation>
    </message>
    <message id="s65077">
        <source>Audio profile</source>
        <translation>Audioprofiil</translation>
    </message>
    <message id="s65085">
        <source>Profiles</source>
        <translation>Profiilid</translation>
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
        <translation>Profiil - %d</translation>
    </message>
    <message id="s65089">
        <source>There has come a time to repeat studied words (%d records).
%s
Do you want to repeat these words?</source>
        <translation>Käes on aeg korrata õpitud sõnu (kirjeid: %d).
%s
Kas soovid neid sõnu korrata?</translation>
    </message>
    <message id="s65090">
        <source>Repeating - %s</source>
        <translation>Kordamine - %s</translation>
    </message>
    <message id="s65091">
        <source>It is necessary to choose at least one profile.</source>
        <translation>Vali vähemalt üks profiil.</translation>
    </message>
    <message id="s65092">
        <source>Please write values of days, hours, minutes for %d repeating.</source>
        <translation>Kirjuta %d. kordamise päevad, tunnid ja minutid.</translation>
    </message>
    <message id="s65093">
        <source>You have repeated all words!
Do you want to continue the lesson?</source>
        <translation>Oled kõik sõnad üle korranud!
Kas soovid tundi jätkata?</translation>
    </message>
    <message id="s65094">
        <source>%d records - %d repeating (after%s)
</source>
        <translation>Kirjeid: %d – %d. kordamine (intervall:%s)
</translation>
    </message>
    <message id="s65095">
        <source> %d days</source>
        <translation> %d p</translation>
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
        <translation>K %d-%d: %s</translation>
    </message>
    <message id="s65099">
        <source>Repeating</source>
        <translation>Kordamine</translation>
    </message>
    <message id="s65100">
        <source>Statistics</source>
        <translation>Statistika</translation>
    </message>
    <message id="s65101">
        <source>Records: %d</source>
        <translation>Kirjeid: %d</translation>
    </message>
    <message id="s65102">
        <source>Learned: %d (%d %%)</source>
        <translation>Õpitud: %d (%d %%)</translation>
    </message>
    <message id="s65106">
        <source>but repeat after</source>
        <translation>kuid korda hiljem</translation>
    </message>
    <message id="s65107">
        <source>Check profiles for repeating in form &quot;Options\ Repeating&quot;</source>
        <translation>Märgi kordamise profiilid aknas „Seaded\Kordamine“</translation>
    </message>
    <message id="s65108">
        <source>Automoving of words</source>
        <translation>Sõnade automaatesitus</translation>
    </message>
    <message id="s65109">
        <source>Enter the range of records [a,b], where a &lt; b, and b &lt;= %d</source>
        <translation>Sisesta kirjete vahemik [a,b], kus a &lt; b ja b &lt;= %d</translation>
    </message>
    <message id="s65110">
        <source>Pronunciation</source>
        <translation>Hääldus</translation>
    </message>
    <message id="s65112">
        <source>&lt;hear and specify true value&gt;</source>
        <translation>&lt;kuula ja vali õige vastus&gt;</translation>
    </message>
    <message id="s65113">
        <source>Word: (*Private dictionary)</source>
        <translation>Sõna: (*Isiklik sõnastik)</translation>
    </message>
    <message id="s65114">
        <source>Convert &apos;dtrepeat.dat&apos; (old format of repeating system) into &apos;dtrepeat.ini&apos; (new format)?</source>
        <translation>Kas teisendada &apos;dtrepeat.dat&apos; (kordamissüsteemi vana vorming) failiks &apos;dtrepeat.ini&apos; (uus vorming)?</translation>
    </message>
    <message id="s65115">
        <source>Error of records in repeating system.
Use &quot;Options\ Other&quot;, tap the button &quot;Create &apos;zkrepeat.pdb&apos; from&apos;dtrepeat.ini&apos;&quot;</source>
        <translation>Kordamissüsteemi kirjetes on viga.
Ava „Seaded\Muu“ ja vajuta nuppu „Loo &apos;zkrepeat.pdb&apos; failist &apos;dtrepeat.ini&apos;“</translation>
    </message>
    <message id="s65116">
        <source>General options</source>
        <translation>Üldseaded</translation>
    </message>
    <message id="s65117">
        <source>Color</source>
        <translation>Värv</translation>
    </message>
    <message id="s65118">
        <source>Operation completed.

Backup copy is %s</source>
        <translation>Toiming on lõpetatud.

Varukoopia: %s</translation>
    </message>
    <message id="s65119">
        <source>There has come a time to repeat studied words

Do you want to repeat these words?</source>
        <translation>Käes on aeg korrata õpitud sõnu

Kas soovid neid sõnu korrata?</translation>
    </message>
    <message id="s65120">
        <source>It is a low amount of records for the repeating (it must be more 2)</source>
        <translation>Kordamiseks on liiga vähe kirjeid (peab olema üle 2)</translation>
    </message>
    <message id="s65121">
        <source>Congratulations!</source>
        <translation>Palju õnne!</translation>
    </message>
    <message id="s65122">
        <source>You studied %d words of dictionary &quot;%s&quot;</source>
        <translation>Õpitud sõnu: %d (sõnastik „%s“)</translation>
    </message>
    <message id="s65123">
        <source>Total time of study - %s</source>
        <translation>Õppimise koguaeg - %s</translation>
    </message>
    <message id="s65124">
        <source>Completed lessons - %d</source>
        <translation>Lõpetatud tunde - %d</translation>
    </message>
    <message id="s65125">
        <source>Average time of answer - %s</source>
        <translation>Keskmine vastamisaeg - %s</translation>
    </message>
    <message id="s65126">
        <source>Negative answers - %d (%5.1f%%)</source>
        <translation>Valesid vastuseid - %d (%5.1f%%)</translation>
    </message>
    <message id="s65127">
        <source>%d min. %d sec.</source>
        <translation>%d min %d s</translation>
    </message>
    <message id="s66101">
        <source>The help page %s cannot be found.</source>
        <translation>Abilehte %s ei leitud.</translation>
    </message>
    <message id="s66102">
        <source>Help - Zorvik</source>
        <translation>Abi - Zorvik</translation>
    </message>
    <message id="s66103">
        <source>The notes file keeps text in the code page of the translation&apos;s language, which cannot hold these characters: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Märkmete fail hoiab teksti tõlke keele koodilehel, milles neid märke pole: %s

Kas salvestada need tühikutena? Muutmise jätkamiseks vali Ei.</translation>
    </message>
    <message id="s66104">
        <source>Zorvik cannot use its data folder %s:
%s</source>
        <translation>Zorvik ei saa kasutada oma andmekausta %s:
%s</translation>
    </message>
    <message id="s66105">
        <source>Could not find the library of resource</source>
        <translation>Liidese keelemoodulit ei leitud</translation>
    </message>
    <message id="s66200">
        <source>Could not write the file
%s

%s

The file keeps what it held before; the latest changes are not in it.</source>
        <translation>Faili ei saanud kirjutada
%s

%s

Failis on endine sisu; viimaseid muudatusi selles pole.</translation>
    </message>
    <message id="s66201">
        <source>Could not read the file
%s

%s

It has been kept as
%s
and replaced by default values.</source>
        <translation>Faili ei saanud lugeda
%s

%s

See talletati nimega
%s
ja asendati vaikeväärtustega.</translation>
    </message>
    <message id="s66202">
        <source>Could not store the answer in the dictionary
%s

%s

The record keeps the points the file holds. Answer again once the file can be written.</source>
        <translation>Vastust ei saanud sõnastikku salvestada
%s

%s

Kirjele jäävad failis olevad punktid. Vasta uuesti, kui faili saab kirjutada.</translation>
    </message>
    <message id="s66203">
        <source>Cannot create register values

Could not write the file
%s

%s</source>
        <translation>Registri väärtusi ei saa luua

Faili ei saanud kirjutada
%s

%s</translation>
    </message>
    <message id="s66204">
        <source>Could not read the file
%s

%s

It could not be kept aside either; default values are used.</source>
        <translation>Faili ei saanud lugeda
%s

%s

Seda ei saanud ka kõrvale talletada; kasutatakse vaikeväärtusi.</translation>
    </message>
    <message id="s66210">
        <source>The file is damaged.</source>
        <translation>Fail on rikutud.</translation>
    </message>
    <message id="s66211">
        <source>Another program is changing the file. Try again later.</source>
        <translation>Faili muudab teine programm. Proovi hiljem uuesti.</translation>
    </message>
    <message id="s66212">
        <source>The file is too large.</source>
        <translation>Fail on liiga suur.</translation>
    </message>
    <message id="s66213">
        <source>The file is not a text in a known encoding.</source>
        <translation>Fail ei ole tuntud kodeeringus tekst.</translation>
    </message>
    <message id="s66214">
        <source>Unknown error.</source>
        <translation>Tundmatu viga.</translation>
    </message>
    <message id="s66240">
        <source>Could not create the file
%s

%s</source>
        <translation>Faili ei saanud luua
%s

%s</translation>
    </message>
    <message id="s66241">
        <source>Could not read the file
%s

%s

Learned words are not scheduled for repetition while it cannot be read.</source>
        <translation>Faili ei saanud lugeda
%s

%s

Kuni faili ei saa lugeda, ei planeerita õpitud sõnu kordamisele.</translation>
    </message>
    <message id="s66280">
        <source>The repetition files could not be used:
%s</source>
        <translation>Kordamisfaile ei saanud kasutada:
%s</translation>
    </message>
    <message id="s66281">
        <source>Words to repeat</source>
        <translation>Korratavad sõnad</translation>
    </message>
    <message id="s66282">
        <source>%d learned words are due for repetition.</source>
        <translation>Kordamise aeg on käes %d õpitud sõnal.</translation>
    </message>
    <message id="s66300">
        <source>The picture of &quot;%s&quot; cannot be shown.
%s

%s</source>
        <translation>Sõna „%s“ pilti ei saa näidata.
%s

%s</translation>
    </message>
    <message id="s66301">
        <source>The picture is damaged or is not a JPEG picture.</source>
        <translation>Pilt on rikutud või pole JPEG-pilt.</translation>
    </message>
    <message id="s66302">
        <source>The picture has more pixels than Zorvik shows (36 million).</source>
        <translation>Pildil on rohkem piksleid, kui Zorvik näitab (36 miljonit).</translation>
    </message>
    <message id="s66303">
        <source>The picture pack cannot be read.</source>
        <translation>Pildipaketti ei saa lugeda.</translation>
    </message>
    <message id="s66401">
        <source>The schedule holds as many entries as a dictionary can.</source>
        <translation>Ajakavas on nii palju kirjeid, kui sõnastikku mahub.</translation>
    </message>
    <message id="s66402">
        <source>The file does not exist.</source>
        <translation>Faili pole olemas.</translation>
    </message>
    <message id="s66403">
        <source>The file is not open.</source>
        <translation>Fail pole avatud.</translation>
    </message>
    <message id="s66404">
        <source>Reminders cannot start Zorvik on this computer: there is neither a systemd user service manager nor the &quot;at&quot; command. Due words are announced only while Zorvik runs.</source>
        <translation>Meeldetuletused ei saa selles arvutis Zorvikut käivitada: puudub nii systemd kasutajateenuste haldur kui ka käsk „at“. Korratavatest sõnadest antakse teada ainult siis, kui Zorvik töötab.</translation>
    </message>
    <message id="s66405">
        <source>The repetition dictionary was not made anew:
%s

%s</source>
        <translation>Kordamissõnastikku ei loodud uuesti:
%s

%s</translation>
    </message>
    <message id="s66406">
        <source>The data of repeating were not packed; the files keep what they held before:
%s

%s</source>
        <translation>Kordamisandmeid ei pakitud; failides on endine sisu:
%s

%s</translation>
    </message>
    <message id="s66407">
        <source>The repetition files are in use while words are repeated. End the repetition first (File &gt; Start to repeat words).</source>
        <translation>Kordamisfailid on sõnade kordamise ajal kasutuses. Lõpeta esmalt kordamine (Fail &gt; Alusta sõnade kordamist).</translation>
    </message>
    <message id="s66408">
        <source>The repetition files could not be opened, so they can be neither made anew nor packed.</source>
        <translation>Kordamisfaile ei saanud avada, seega ei saa neid uuesti luua ega pakkida.</translation>
    </message>
    <message id="s66500">
        <source>A dictionary cannot hold the character U+0000; it was not inserted.</source>
        <translation>Sõnastik ei saa sisaldada märki U+0000; seda ei lisatud.</translation>
    </message>
    <message id="s66501">
        <source>The dictionary cannot store these characters as they are: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Sõnastik ei saa neid märke muutmata kujul salvestada: %s

Kas salvestada need tühikutena? Muutmise jätkamiseks vali Ei.</translation>
    </message>
    <message id="s66502">
        <source>The record was not added to the private dictionary
%s

%s

The private dictionary keeps what it held before.</source>
        <translation>Kirjet ei lisatud isiklikku sõnastikku
%s

%s

Isiklikus sõnastikus on endine sisu.</translation>
    </message>
    <message id="s66503">
        <source>No private dictionary has been chosen, so the record cannot be added.

Create a private dictionary now? The record is then added to it.</source>
        <translation>Isiklikku sõnastikku pole valitud, seega ei saa kirjet lisada.

Kas luua kohe isiklik sõnastik? Kirje lisatakse siis sellesse.</translation>
    </message>
    <message id="s66504">
        <source>The private dictionary
%s
cannot be opened:
%s

Create a new private dictionary now? The record is then added to it.</source>
        <translation>Isiklikku sõnastikku
%s
ei saa avada:
%s

Kas luua kohe uus isiklik sõnastik? Kirje lisatakse siis sellesse.</translation>
    </message>
    <message id="s66505">
        <source>New private dictionary</source>
        <translation>Uus isiklik sõnastik</translation>
    </message>
    <message id="s66506">
        <source>The private dictionary cannot be the dictionary being studied:
%s

Choose another file.</source>
        <translation>Isiklik sõnastik ei saa olla sõnastik, mida praegu õpitakse:
%s

Vali muu fail.</translation>
    </message>
    <message id="s66507">
        <source>Edit</source>
        <translation>Redigeeri</translation>
    </message>
    <message id="s66508">
        <source>The private dictionary could not be created
%s

%s</source>
        <translation>Isiklikku sõnastikku ei saanud luua
%s

%s</translation>
    </message>
    <message id="s66509">
        <source>Could not read the file
%s

%s</source>
        <translation>Faili ei saanud lugeda
%s

%s</translation>
    </message>
    <message id="s66600">
        <source>A category named &quot;%s&quot; exists already. Choose another name.</source>
        <translation>Kategooria „%s“ on juba olemas. Vali teine nimi.</translation>
    </message>
    <message id="s66601">
        <source>A category needs a name.</source>
        <translation>Kategoorial peab olema nimi.</translation>
    </message>
    <message id="s66602">
        <source>A category name cannot hold line breaks, tabs or other control characters.</source>
        <translation>Kategooria nimi ei tohi sisaldada reavahetusi, tabulaatoreid ega muid juhtmärke.</translation>
    </message>
    <message id="s66603">
        <source>The category names are stored in the code page of the translation&apos;s language, which cannot hold these characters: %s

Choose a name without them, or change the language of the translations first.</source>
        <translation>Kategooriate nimed salvestatakse tõlke keele koodilehel, milles neid märke pole: %s

Vali nimi ilma nendeta või muuda enne tõlke keelt.</translation>
    </message>
    <message id="m32774">
        <source>&amp;Levels...</source>
        <translation>&amp;Tasemed...</translation>
    </message>
    <message id="m32775">
        <source>&amp;Fonts...</source>
        <translation>&amp;Fondid...</translation>
    </message>
    <message id="m32782">
        <source>Clean &amp;statistics</source>
        <translation>&amp;Tühjenda statistika</translation>
    </message>
    <message id="m32785">
        <source>&amp;Contents</source>
        <translation>&amp;Sisukord</translation>
    </message>
    <message id="m32786">
        <source>&amp;Buttons...</source>
        <translation>&amp;Nupud...</translation>
    </message>
    <message id="m32789">
        <source>&amp;Editor of words...</source>
        <translation>Sõnade &amp;redaktor...</translation>
    </message>
    <message id="m32802">
        <source>Fonts</source>
        <translation>Fondid</translation>
    </message>
    <message id="m32805">
        <source>&amp;Language of dictionary...</source>
        <translation>Sõnastiku &amp;keel...</translation>
    </message>
    <message id="m32806">
        <source>&amp;Language of program...</source>
        <translation>&amp;Programmi keel...</translation>
    </message>
    <message id="m32807">
        <source>&amp;General...</source>
        <translation>Ü&amp;ldine...</translation>
    </message>
    <message id="m32809">
        <source>S&amp;wap fields</source>
        <translation>&amp;Vaheta väljad</translation>
    </message>
    <message id="m32811">
        <source>Dictionary &amp;notes...</source>
        <translation>Sõnastiku &amp;märkmed...</translation>
    </message>
    <message id="m32812">
        <source>&amp;Categories...</source>
        <translation>K&amp;ategooriad...</translation>
    </message>
    <message id="m32813">
        <source>&amp;Random order</source>
        <translation>&amp;Juhuslik järjekord</translation>
    </message>
    <message id="m32815">
        <source>&amp;Repeating...</source>
        <translation>&amp;Kordamine...</translation>
    </message>
    <message id="m32816">
        <source>&amp;Start to repeat words</source>
        <translation>Alusta sõnade &amp;kordamist</translation>
    </message>
    <message id="m32817">
        <source>S&amp;tatistics...</source>
        <translation>&amp;Statistika...</translation>
    </message>
    <message id="m32818">
        <source>&amp;Automoving of words...</source>
        <translation>Sõnade auto&amp;maatesitus...</translation>
    </message>
    <message id="m32821">
        <source>Add to private dictionary...</source>
        <translation>Lisa isiklikku sõnastikku...</translation>
    </message>
    <message id="m32822">
        <source>&amp;Hide phonetics</source>
        <translation>&amp;Peida transkriptsioon</translation>
    </message>
    <message id="m32823">
        <source>&amp;Other...</source>
        <translation>&amp;Muu...</translation>
    </message>
    <message id="m57600">
        <source>&amp;New dictionary...</source>
        <translation>&amp;Uus sõnastik...</translation>
    </message>
    <message id="m57601">
        <source>&amp;Open dictionary...</source>
        <translation>&amp;Ava sõnastik...</translation>
    </message>
    <message id="m57616">
        <source>Recent File</source>
        <translation>Viimased failid</translation>
    </message>
    <message id="m57632">
        <source>Clear</source>
        <translation>Tühjenda</translation>
    </message>
    <message id="m57634">
        <source>Copy</source>
        <translation>Kopeeri</translation>
    </message>
    <message id="m57635">
        <source>Cut</source>
        <translation>Lõika</translation>
    </message>
    <message id="m57637">
        <source>Paste</source>
        <translation>Kleebi</translation>
    </message>
    <message id="m57642">
        <source>Select All</source>
        <translation>Vali kõik</translation>
    </message>
    <message id="m57643">
        <source>Undo</source>
        <translation>Võta tagasi</translation>
    </message>
    <message id="m57664">
        <source>&amp;About...</source>
        <translation>&amp;Programmist...</translation>
    </message>
    <message id="m57665">
        <source>E&amp;xit</source>
        <translation>&amp;Välju</translation>
    </message>
    <message id="d100.0">
        <source>About Zorvik</source>
        <translation>Teave Zorviku kohta</translation>
    </message>
    <message id="d100.2900">
        <source>A vocabulary trainer: study a dictionary level by level, then repeat what you learned.</source>
        <translation>Sõnavara treener: õpi sõnastikku tase taseme haaval ja korda siis õpitut.</translation>
    </message>
    <message id="d110.0">
        <source>Progress of events</source>
        <translation>Toimingu edenemine</translation>
    </message>
    <message id="d110.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d130.0">
        <source>Levels</source>
        <translation>Tasemed</translation>
    </message>
    <message id="d130.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d130.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d130.1060">
        <source>Edit</source>
        <translation>Muuda</translation>
    </message>
    <message id="d130.2000">
        <source>level name</source>
        <translation>taseme harjutus</translation>
    </message>
    <message id="d130.2001">
        <source>level points</source>
        <translation>taseme punktid</translation>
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
        <translation>Sõnu plokis:</translation>
    </message>
    <message id="d130.2009">
        <source>Correct answer:</source>
        <translation>Õige vastus:</translation>
    </message>
    <message id="d130.2010">
        <source>+</source>
        <translation>+</translation>
    </message>
    <message id="d130.2011">
        <source>Wrong: –</source>
        <translation>Vale: –</translation>
    </message>
    <message id="d130.2012">
        <source>Category:</source>
        <translation>Kategooria:</translation>
    </message>
    <message id="d130.2013">
        <source>Profile:</source>
        <translation>Profiil:</translation>
    </message>
    <message id="d131.0">
        <source>Fonts</source>
        <translation>Fondid</translation>
    </message>
    <message id="d131.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d131.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d131.1001">
        <source>Example:</source>
        <translation>Näide:</translation>
    </message>
    <message id="d131.1013">
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message id="d131.1014">
        <source>Size:</source>
        <translation>Suurus:</translation>
    </message>
    <message id="d131.1015">
        <source>Bold</source>
        <translation>Paks</translation>
    </message>
    <message id="d131.1016">
        <source>Italic</source>
        <translation>Kaldkiri</translation>
    </message>
    <message id="d131.1017">
        <source>Underline</source>
        <translation>Allajoonitud</translation>
    </message>
    <message id="d131.1018">
        <source>Exercise/Regime:</source>
        <translation>Harjutus/režiim:</translation>
    </message>
    <message id="d131.1019">
        <source>Field:</source>
        <translation>Väli:</translation>
    </message>
    <message id="d131.1098">
        <source>Text Color</source>
        <translation>Teksti värv</translation>
    </message>
    <message id="d131.1099">
        <source>Back Color</source>
        <translation>Taustavärv</translation>
    </message>
    <message id="d131.2100">
        <source>Style</source>
        <translation>Stiil</translation>
    </message>
    <message id="d136.0">
        <source>Hardware buttons</source>
        <translation>Riistvaranupud</translation>
    </message>
    <message id="d136.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d136.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d136.1000">
        <source>Key 1 (F5)</source>
        <translation>Nupp 1 (F5)</translation>
    </message>
    <message id="d136.1001">
        <source>Exercise:</source>
        <translation>Harjutus:</translation>
    </message>
    <message id="d136.1002">
        <source>Key 2 (F6)</source>
        <translation>Nupp 2 (F6)</translation>
    </message>
    <message id="d136.1004">
        <source>Key 3 (F7), Left</source>
        <translation>Nupp 3 (F7), vasakule</translation>
    </message>
    <message id="d136.1006">
        <source>Key 4 (F8), OK (Enter)</source>
        <translation>Nupp 4 (F8), OK (Enter)</translation>
    </message>
    <message id="d136.1008">
        <source>Up</source>
        <translation>Üles</translation>
    </message>
    <message id="d136.1010">
        <source>Down</source>
        <translation>Alla</translation>
    </message>
    <message id="d136.1024">
        <source>Use hardware buttons</source>
        <translation>Kasuta riistvaranuppe</translation>
    </message>
    <message id="d137.0">
        <source>Editor of words</source>
        <translation>Sõnade redaktor</translation>
    </message>
    <message id="d137.1026">
        <source>New</source>
        <translation>Uus</translation>
    </message>
    <message id="d137.1027">
        <source>Edit</source>
        <translation>Muuda</translation>
    </message>
    <message id="d137.1028">
        <source>Delete</source>
        <translation>Kustuta</translation>
    </message>
    <message id="d137.1057">
        <source>Find</source>
        <translation>Otsi</translation>
    </message>
    <message id="d137.1096">
        <source>+ Priv</source>
        <translation>+ Isikl.</translation>
    </message>
    <message id="d137.65535">
        <source>Search:</source>
        <translation>Otsing:</translation>
    </message>
    <message id="d138.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d138.2900">
        <source>Language of study word:</source>
        <translation>Õpitava sõna keel:</translation>
    </message>
    <message id="d138.2901">
        <source>Language of phonetics:</source>
        <translation>Transkriptsiooni keel:</translation>
    </message>
    <message id="d138.2902">
        <source>Language of translation:</source>
        <translation>Tõlke keel:</translation>
    </message>
    <message id="d139.0">
        <source>Record</source>
        <translation>Kirje</translation>
    </message>
    <message id="d139.1">
        <source>Save</source>
        <translation>Salvesta</translation>
    </message>
    <message id="d139.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d139.1036">
        <source>Translation:</source>
        <translation>Tõlge:</translation>
    </message>
    <message id="d139.1037">
        <source>Phonetics (comments):</source>
        <translation>Transkriptsioon (kommentaar):</translation>
    </message>
    <message id="d139.1038">
        <source>Word:</source>
        <translation>Sõna:</translation>
    </message>
    <message id="d139.1056">
        <source>Category:</source>
        <translation>Kategooria:</translation>
    </message>
    <message id="d145.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d145.2900">
        <source>Select Language:</source>
        <translation>Vali keel:</translation>
    </message>
    <message id="d146.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d146.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d146.1039">
        <source>Use virtual keyboard</source>
        <translation>Kasuta virtuaalklaviatuuri</translation>
    </message>
    <message id="d146.1040">
        <source>Use sound pack</source>
        <translation>Kasuta helipaketti</translation>
    </message>
    <message id="d146.1041">
        <source>Link to a sound pack at repeating</source>
        <translation>Kordamisel seo helipaketiga</translation>
    </message>
    <message id="d146.1079">
        <source>To remind of repeating</source>
        <translation>Tuleta kordamist meelde</translation>
    </message>
    <message id="d146.1094">
        <source>Private dictionary:</source>
        <translation>Isiklik sõnastik:</translation>
    </message>
    <message id="d146.2900">
        <source>after</source>
        <translation>iga</translation>
    </message>
    <message id="d146.2901">
        <source>minutes</source>
        <translation>minuti järel</translation>
    </message>
    <message id="d146.2902">
        <source>play sound</source>
        <translation>esita heli</translation>
    </message>
    <message id="d146.2903">
        <source>Don’t remind</source>
        <translation>Ära tuleta meelde</translation>
    </message>
    <message id="d146.2904">
        <source>to</source>
        <translation>kuni</translation>
    </message>
    <message id="d146.2905">
        <source>Pdb-files (*.pdb)</source>
        <translation>PDB-failid (*.pdb)</translation>
    </message>
    <message id="d147.1040">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d147.2900">
        <source>My Device</source>
        <translation>Minu seade</translation>
    </message>
    <message id="d147.2901">
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message id="d147.2902">
        <source>Size</source>
        <translation>Suurus</translation>
    </message>
    <message id="d149.1">
        <source>Save</source>
        <translation>Salvesta</translation>
    </message>
    <message id="d149.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d150.0">
        <source>Categories</source>
        <translation>Kategooriad</translation>
    </message>
    <message id="d150.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d150.1052">
        <source>Edit</source>
        <translation>Muuda</translation>
    </message>
    <message id="d150.1053">
        <source>Delete</source>
        <translation>Kustuta</translation>
    </message>
    <message id="d150.1054">
        <source>Add</source>
        <translation>Lisa</translation>
    </message>
    <message id="d150.1055">
        <source>Clean statistics</source>
        <translation>Tühjenda statistika</translation>
    </message>
    <message id="d150.1056">
        <source>Random order</source>
        <translation>Juhuslik järjekord</translation>
    </message>
    <message id="d151.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d151.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d152.0">
        <source>Profiles</source>
        <translation>Profiilid</translation>
    </message>
    <message id="d152.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d152.1052">
        <source>Edit</source>
        <translation>Muuda</translation>
    </message>
    <message id="d152.1053">
        <source>Delete</source>
        <translation>Kustuta</translation>
    </message>
    <message id="d152.1054">
        <source>Add</source>
        <translation>Lisa</translation>
    </message>
    <message id="d153.1063">
        <source>Use repeating of words</source>
        <translation>Kasuta sõnade kordamist</translation>
    </message>
    <message id="d153.2900">
        <source>Profile of repeating</source>
        <translation>Kordamise profiil</translation>
    </message>
    <message id="d153.2901">
        <source>Repeat after</source>
        <translation>Korda pärast</translation>
    </message>
    <message id="d153.2902">
        <source>day</source>
        <translation>päev</translation>
    </message>
    <message id="d153.2903">
        <source>hour</source>
        <translation>tund</translation>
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
        <translation>Loobu</translation>
    </message>
    <message id="d155.1063">
        <source>only not studied words</source>
        <translation>ainult õppimata sõnad</translation>
    </message>
    <message id="d155.1084">
        <source>Full flashcard</source>
        <translation>Terve kaart</translation>
    </message>
    <message id="d155.1085">
        <source>Word before translation</source>
        <translation>Sõna enne tõlget</translation>
    </message>
    <message id="d155.1086">
        <source>Translation before word</source>
        <translation>Tõlge enne sõna</translation>
    </message>
    <message id="d155.1090">
        <source>Start</source>
        <translation>Alusta</translation>
    </message>
    <message id="d155.1093">
        <source>random order</source>
        <translation>juhuslik järjekord</translation>
    </message>
    <message id="d155.2900">
        <source>Delay</source>
        <translation>Viivitus</translation>
    </message>
    <message id="d155.2901">
        <source>sec.</source>
        <translation>s</translation>
    </message>
    <message id="d155.2902">
        <source>Range of records:</source>
        <translation>Kirjete vahemik:</translation>
    </message>
    <message id="d155.2903">
        <source>from</source>
        <translation>alates</translation>
    </message>
    <message id="d155.2904">
        <source>to</source>
        <translation>kuni</translation>
    </message>
    <message id="d155.2905">
        <source>Category:</source>
        <translation>Kategooria:</translation>
    </message>
    <message id="d158.1097">
        <source>Create &apos;zkrepeat.pdb&apos; from &apos;dtrepeat.ini&apos;</source>
        <translation>Loo &apos;zkrepeat.pdb&apos; failist &apos;dtrepeat.ini&apos;</translation>
    </message>
    <message id="d158.1098">
        <source>Pack the data of repeating</source>
        <translation>Paki kordamisandmed</translation>
    </message>
    <message id="d159.0">
        <source>Color</source>
        <translation>Värv</translation>
    </message>
    <message id="d159.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d159.2">
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message id="d159.1001">
        <source>Red:</source>
        <translation>Punane:</translation>
    </message>
    <message id="d159.1003">
        <source>Green:</source>
        <translation>Roheline:</translation>
    </message>
    <message id="d159.1005">
        <source>Blue:</source>
        <translation>Sinine:</translation>
    </message>
    <message id="d2950.1">
        <source>Pdb-files (*.pdb)</source>
        <translation>PDB-failid (*.pdb)</translation>
    </message>
</context>
</TS>
