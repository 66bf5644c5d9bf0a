// The content validator over the real content, and over the real content with one planted fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/content/ContentValidator.h"

namespace airport::test {
namespace {

/// The real content with `edit` applied to the text of one file.
engine::ContentDef WithEdit(const std::string& file, std::function<std::string(std::string)> edit) {
  // The files on disk stay as they are; only what the loader reads is changed. The edit does not
  // run here but at each read of the file, on text freshly taken from disk. A template read more
  // than once therefore gets the same fault each time, and one case leaves nothing behind for the
  // next.
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  // The name and the edit are captured by value, because the loader calls this function after
  // WithEdit has returned and the definition has been copied. References to the parameters would
  // be dangling by then.
  def.readFile = [file, edit](const std::string& relative) -> std::optional<std::string> {
    // ReadContentFile returns an empty string for a missing file as well as for an empty one, so
    // existence is tested separately. Without this probe a missing file would reach the loader as
    // a file with no text.
    std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
    if (!probe) return std::nullopt;
    std::string text = ReadContentFile(relative);
    // The comparison is exact, so `file` must be spelt as the loader asks for it: below the
    // content root, with forward slashes and the .json ending. With a misspelt name the edit never
    // runs, and neither does its own check that the text was found. The case then fails only
    // because its problem line is absent.
    return relative == file ? edit(std::move(text)) : text;
  };
  return def;
}

// Puts each problem on a line of its own for a failure message; an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Searches each line by itself for `part`, exactly as written, quotes and spaces included. An
// expected text may therefore leave out the beginning or end of a line, but it cannot run over two
// lines. Further problems that come from the same fault do not matter, because one matching line
// is enough.
bool Has(const std::vector<std::string>& problems, const std::string& part) {
  for (const std::string& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

// The baseline for the fault tables below. They only ask that one expected line is present, so a
// problem already in the real content could satisfy a row whose edit did nothing. When this test
// fails together with fault cases, begin here: the joined lines show what is wrong before a fault
// is planted.
TEST(ContentValidatorTest, TheRealContentPasses) {
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  const std::vector<std::string> problems = ValidateContent(def);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// One row of a fault table: which file to spoil, how, and what the validator must then say. The
// edit and the expected text own their data, since rows build them from shared prefixes and helper
// calls; the two pointers are given string literals, which live as long as the program.
struct FaultCase {
  // Used only to label a failure; it takes no part in the checks.
  const char* name;
  // The file to edit, relative to the content root. When it is a template, the fault shows
  // wherever a level places that template, so the expected line often names a level file and not
  // this one.
  const char* file;
  // Receives the file's whole text and returns the text to load in its place. It must give the
  // same result for the same input, because the loader may read the file more than once in a run.
  std::function<std::string(std::string)> edit;
  // Matched as a substring by Has. A row gives the file and object path where the place matters,
  // and only the rule and its reason where several places could report the fault.
  std::string expected;  // a part of the problem line, which names the file and the object
};

// Covers ids, buildings, stages, staff, piles, the object pool and the main scene. Each row takes
// the same path: its edit spoils one file as the loader reads it, the whole content is loaded and
// checked, and the problems must include the expected text. A new rule needs a row here or in a
// table below, since the test of the real content cannot show that a rule ever fails.
TEST(ContentValidatorTest, APlantedFaultIsReportedWithItsObject) {
  // Makes an edit from two texts. The returned function owns copies of both, so it stays valid in
  // the table after this call has ended.
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      // Only the first match is changed, so `from` has to be long enough to reach the intended
      // place. The buy-zone row, for example, quotes the trigger flag together with the collider's
      // centre and size, because the flag alone might belong to another collider in the file.
      const std::size_t at = text.find(from);
      // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
      // function that returns a string. When the content has changed and the quoted text is gone,
      // this reports it and the file goes through unedited. A second failure, the absent problem
      // line, is then only a consequence of this one.
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  // The check-in stage's standing area is off at load: passengers would have nowhere to go.
  const auto withoutCheckInPlace =
      replace("\"overrides\": [{\"component\": \"CheckInManager\"",
              "\"overrides\": [{\"path\": \"CI-Standing\", \"active\": false}, {\"component\": \"CheckInManager\"");
  // The placement entry of one building in a stage template becomes another template's.
  const auto placedAs = [](std::string name, std::string templ) {
    // Finds the entry by its name, then steps back to the nearest template member before it. An
    // entry must therefore write its template ahead of its name; in the opposite order the search
    // would land in the entry before it and change the wrong building.
    return [name, templ](std::string text) {
      const std::size_t at = text.find("\"name\": \"" + name + "\"");
      // A missing name is passed on as npos, so the single check below covers both failures: no
      // such name, and no template member ahead of it.
      const std::size_t t = at == std::string::npos ? at : text.rfind("\"template\": \"", at);
      EXPECT_NE(t, std::string::npos) << name;
      if (t == std::string::npos) return text;
      // 13 is the length of the searched text: the quoted word takes 10 characters, then come the
      // colon, the space and the opening quote. If the member starts at 0 and its value is A/B,
      // the value begins at 13, the closing quote is at 16, and the three characters between are
      // replaced.
      const std::size_t from = t + 13;
      text.replace(from, text.find('"', from) - from, templ);
      return text;
    };
  };
  // Left open, without the closing quote, so that a row can go on with "/BuyZone'" for a child or
  // with the quote alone for the desk. CheckInDesk.json is a template, so its fault is not tied to
  // this desk, which serves as the sample. Level files are not numbered by airport: Level_2.json
  // holds Level_Zone1, Level_3.json Zone2, Level_4.json Zone3 and Level_1.json Zone4.
  const std::string desk1 = "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/CheckIn/a1.checkin.1";
  // The same kind of open prefix for the first security lane. Its rows edit SecurityLane.json,
  // while the rows about the lanes' ids and records edit Security.json, the stage that places
  // them.
  const std::string lane1 =
      "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/Security/a1.security.1";
  // The braces make an initializer list that lives until the loop ends, so `c` may refer into it.
  // Two rows have numbers to trace. Moving desk 4 to order 5 leaves the orders 1, 2, 3, 5, which
  // are not 1..4. A grid of 65536 x 65536 has 4294967296 nodes, which is 0 when cut to 32 bits;
  // the rule must count in a wider type, or this grid would look empty instead of too large.
  for (
      const FaultCase& c : {
          // The reported object is still called a1.checkin.2 although its _id is now a1.checkin.1:
          // the path is made from object names, which the edit leaves alone. This row repeats an
          // id inside one level. The next one gives a gate of the second airport an id of the
          // first, which can only be found by comparing levels with each other.
          FaultCase{
              "a building id twice", "Templates/Zone1/CheckIn.json",
              replace("\"_id\": \"a1.checkin.2\"", "\"_id\": \"a1.checkin.1\""),
              "object 'Level_Zone1/Airport/Pipeline/CheckIn/a1.checkin.2': rule 'building ids are set and unique' "
              "failed: 'a1.checkin.1' is the id of another building of this level"},
          FaultCase{
              "a building id of another airport", "Templates/Zone2/Gates.json",
              replace("\"_id\": \"a2.gate.1\"", "\"_id\": \"a1.gate.1\""),
              "rule 'building ids are set and unique' failed: 'a1.gate.1' is also a building of Levels/Level_2.json"},
          FaultCase{"a pile id twice", "Templates/Zone1/Security.json",
                    replace("\"_id\": \"a1.security.2.tickets\"", "\"_id\": \"a1.security.1.tickets\""),
                    "rule 'pile ids are set and unique' failed: 'a1.security.1.tickets' is the id of another pile of "
                    "this level"},
          FaultCase{
              "a buy zone that is no trigger", "Templates/Zone1/CheckInDesk.json",
              replace("\"_isTrigger\": true, \"_center\": [0, 0.5, 0], \"_size\": [2.5, 1, 2.5]",
                      "\"_isTrigger\": false, \"_center\": [0, 0.5, 0], \"_size\": [2.5, 1, 2.5]"),
              desk1 +
                  "/BuyZone': rule 'a building has its buy zone' failed: the buy zone's collider must be a trigger"},
          FaultCase{"a buy zone component after the building", "Templates/Zone1/CheckInDesk.json",
                    replace("{\"type\": \"BuildingContainer\"}, ", ""),
                    desk1 + "': rule 'a building carries its buy zone and record' failed"},
          FaultCase{"a lane recorded as a desk", "Templates/Zone1/Security.json",
                    replace("\"_id\": \"a1.security.2\", \"_buildingOrder\": 2",
                            "\"_id\": \"a1.security.2\", \"_buildingOrder\": 2, \"_buildingType\": 0"),
                    "a1.security.2': rule 'a building's record suits it' failed: SecurityController needs "
                    "_buildingType SecurityBuilding, got CheckInBuilding"},
          FaultCase{"a gap in the desks' orders", "Templates/Zone1/CheckIn.json",
                    replace("\"_id\": \"a1.checkin.4\", \"_buildingOrder\": 4",
                            "\"_id\": \"a1.checkin.4\", \"_buildingOrder\": 5"),
                    "object 'Level_Zone1': rule 'a priced kind's orders are 1..n' failed: CheckInBuilding has orders "
                    "that are not 1..4"},
          FaultCase{"a security manager of the check-in stage", "Templates/Zone1/Security.json",
                    replace("\"_stageType\": 1", "\"_stageType\": 0"),
                    "object 'Level_Zone1/Airport/Pipeline/Security': rule 'one manager per stage under the pipeline' "
                    "failed: _stageType must be 1"},
          FaultCase{"a lane among the desks", "Templates/Zone1/CheckIn.json",
                    placedAs("a1.checkin.4", "Templates/Zone1/SecurityLane"),
                    "a1.checkin.4': rule 'the check-in stage holds only desks' failed: SecurityController below the "
                    "CheckInManager"},
          FaultCase{"a stage without its waiting seats", "Levels/Level_2.json",
                    replace("{\"_waitingAreaManager\": {\"ref\": \"ciWaiting\"}}", "{\"_waitingAreaManager\": null}"),
                    "object 'Level_Zone1/Airport/Pipeline/CheckIn': rule 'a stage has its places' failed: "
                    "_waitingAreaManager is not set"},
          FaultCase{
              "a queue off at load", "Templates/Zone1/CheckInDesk.json",
              replace("\"name\": \"Queue\",", "\"name\": \"Queue\", \"active\": false,"),
              desk1 + "/Queue': rule 'a serving building has its queue' failed: the queue must be active at load"},
          FaultCase{
              "a lane without its scanner", "Templates/Zone1/SecurityLane.json",
              replace("{\"type\": \"XRayAnimationBehaviour\"}", "{\"type\": \"MeshRenderer\"}"),
              lane1 + "': rule 'a security lane has its belt and scanner' failed: no XRayAnimationBehaviour child"},
          FaultCase{"a baggage pile of tickets", "Templates/Zone1/SecurityLane.json",
                    replace("\"_collectibleType\": 1", "\"_collectibleType\": 0"),
                    lane1 + "/Baggage': rule 'a pile holds what its owner drops' failed: a lane's _baggageBulk holds "
                            "Baggage (1)"},
          FaultCase{"a desk without its baggage drop", "Templates/Zone1/CheckInDesk.json",
                    replace("\"_baggageDropPoint\": {\"ref\": \"baggageDrop\"}", "\"_baggageDropPoint\": null"),
                    desk1 + "': rule 'a check-in desk has its baggage drop point' failed"},
          FaultCase{"a pile without room", "Templates/Zone1/CheckInDesk.json",
                    replace("\"_maxCollectibleCount\": 170", "\"_maxCollectibleCount\": 0"),
                    desk1 + "/Tickets': rule 'a pile has room' failed"},
          FaultCase{"a gate's end point off the bridge", "Templates/Zone1/GatesBuilding.json",
                    replace("\"position\": [0, 0, 8]", "\"position\": [0, 0, 12]"),
                    "a1.gate.1/EndPoint': rule 'points lie on walkable nodes' failed: the end point at (-4.5, 44) is "
                    "not on a walkable node"},
          FaultCase{"a waiting seat out of the halls", "Templates/Zone1/SecurityWaiting.json",
                    replace("\"position\": [-4.5, 0, -1]", "\"position\": [10, 0, -1]"),
                    "rule 'points lie on walkable nodes' failed: a seat at (27.5, 2) is not on a walkable node"},
          FaultCase{"a duplicate airport id", "Levels/Level_3.json",
                    replace("2a7b5655-8b46-4b2d-a8d3-baa158a26df6", "d4c7b1bd-9373-497b-a693-5b873451b1aa"),
                    "Content 'Levels/Level_3.json': object 'Level_Zone2/Env': rule 'airport ids are unique' failed: "
                    "'d4c7b1bd-9373-497b-a693-5b873451b1aa' is also the id of Levels/Level_2.json"},
          FaultCase{
              "a missing place", "Levels/Level_2.json", withoutCheckInPlace,
              "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/CheckIn': rule 'every stage has a "
              "place to stand' failed"},
          FaultCase{"a walled-in return point", "Levels/Level_2.json",
                    replace("\"position\": [8, 0, -30.5]", "\"position\": [8, 0, -33]"),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems': rule 'points lie on walkable nodes' "
                    "failed: the return point at (8, -33) is not on a walkable node"},
          FaultCase{"a staff zone opened by another kind of building", "Templates/Zone1/UpgradeZones.json",
                    replace("\"_relatedEmployeeType\": 0, \"_relatedBuildingType\": 0",
                            "\"_relatedEmployeeType\": 0, \"_relatedBuildingType\": 1"),
                    "object 'Level_Zone1/Airport/UpgradeZones/CI': rule 'a staff upgrade zone appears with its role's "
                    "buildings' failed"},
          FaultCase{"a staff zone selling another role's upgrades", "Levels/Level_2.json",
                    replace("{\"ref\": \"upgrades/CheckIn\"}", "{\"ref\": \"upgrades/Security\"}"),
                    "UpgradeZones/CI': rule 'a staff upgrade zone sells its role's upgrades' failed: "
                    "_relatedUpgradeController is a "
                    "SecurityUpgradeController"},
          FaultCase{"no pilot upgrades", "Templates/Zone1/Upgrades.json",
                    replace("{\"type\": \"PilotUpgradeController\"", "{\"type\": \"GateUpgradeController\""),
                    "object 'Level_Zone1': rule 'one upgrade controller of each kind' failed: PilotUpgradeController "
                    "appears 0 times"},
          FaultCase{"a worker-speed track of the stamina type", "Templates/Zone1/Upgrades.json",
                    replace("\"initialValue\": 0.5, \"_upgradeType\": 0", "\"initialValue\": 0.5, \"_upgradeType\": 1"),
                    "object 'Upgrades/CheckIn': rule 'a track's _upgradeType matches its track' failed"},
          FaultCase{
              "the reference price reading another stage", "Templates/Zone1/Upgrades.json",
              replace("\"_checkInUpgradeController\": {\"ref\": \"checkIn\"}", "\"_checkInUpgradeController\": null"),
              "object 'Level_Zone1/Systems/Upgrades': rule 'the reference price reads this level's stage controllers' "
              "failed"},
          FaultCase{
              "no spawn point for the clerks", "Templates/Zone1/EmployeeManager.json",
              replace("{\"employeeType\": 0,", "{\"employeeType\": 4,"),
              "object 'Level_Zone1/Systems/Employees': rule 'every role a building needs has a spawn point' failed: no "
              "EmployeeNavigationData spawn for CheckInEmployee"},
          FaultCase{"no clerk template", "Templates/Zone1/EmployeeManager.json",
                    replace("\"_empCheckIn\": {\"template\": \"Templates/Staff/EmpCheckIn\", \"component\": "
                            "\"EmployeeController\"}, ",
                            ""),
                    "object 'Level_Zone1/Systems/Employees': rule 'the employee manager has the staff templates' "
                    "failed: _empCheckIn is not set"},
          FaultCase{"a building without its label", "Templates/Zone1/SecurityLane.json",
                    replace(" {\"type\": \"BuildingUIElement\", \"fields\": {\"_text\": {\"ref\": "
                            "\"buyZone/Canvas\"}, \"_fillImage\": {\"ref\": \"buyZone/Canvas\"}}},",
                            ""),
                    lane1 + "': rule 'a building carries its buy zone and record' failed: no BuildingUIElement"},
          FaultCase{"a label without its price text", "Templates/Zone1/SecurityLane.json",
                    replace("\"_text\": {\"ref\": \"buyZone/Canvas\"}, ", ""),
                    lane1 + "': rule 'a building carries its buy zone and record' failed: its BuildingUIElement "
                            "names no price text"},
          FaultCase{"a buy zone without its countdown", "Templates/Zone1/CheckInDesk.json",
                    replace("\"type\": \"ActivationZoneBehaviour\",\n            \"fields\": {\n",
                            "\"type\": \"MeshRenderer\",\n            \"fields\": {\n"),
                    desk1 + "': rule 'a building has its buy zone' failed: "
                            "BuildingContainer._closedActivationZoneBehaviour is not set"},
          FaultCase{"an opening effect that never ends", "Templates/Zone1/ActivationParticle.json",
                    replace("\"_loop\": false", "\"_loop\": true"),
                    desk1 + "/BuyZone': rule 'a buy zone's opening effect ends by itself' failed: _activationParticle "
                            "must carry a ParticleSystem that does not loop and destroys itself"},
          FaultCase{"a baggage pallet shown at load", "Templates/Zone1/GatesBuilding.json",
                    replace("{\"name\": \"Pallet 1\", \"active\": false,", "{\"name\": \"Pallet 1\","),
                    "a1.gate.1/BaggagePallets/Pallet 1': rule 'a gate shows its baggage pallets and locked-baggage "
                    "meshes' failed: a baggage pallet must be hidden at load"},
          FaultCase{
              "a poof that never frees itself", "Pooled/PassengerPoofParticle.json",
              replace("\"_stopAction\": 1", "\"_stopAction\": 0"),
              "Content 'Scenes/Master.json': object 'ObjectPoolManager': rule 'a pooled poof frees itself when it "
              "ends' failed: pool item 1's template must carry a ParticleSystem"},
          FaultCase{"a pooled bag without its texture variants", "Pooled/BaggageForStack.json",
                    replace("\"_offsets\": [0, 0.25, 0.5, 0.75]", "\"_offsets\": []"),
                    "Content 'Scenes/Master.json': object 'ObjectPoolManager': rule 'a pooled piece carries its "
                    "collectible' failed: pool item 5's template carries no BaggageCollectibleBehaviour with _offsets"},
          FaultCase{"a pooled ticket that is no collectible", "Pooled/TicketWithData.json",
                    replace("TicketCollectibleBehaviour", "MeshRenderer"),
                    "rule 'a pooled piece carries its collectible' failed: pool item 4's template carries no "
                    "TicketCollectibleBehaviour"},
          FaultCase{"a pooled VIP without its live-tune trigger", "Pooled/VIPPassenger.json",
                    replace("      {\n        \"type\": \"ManualLiveTuneController\"\n      },\n", ""),
                    "Content 'Scenes/Master.json': object 'VIPPassenger': rule 'a passenger template starts the live "
                    "tuning and wears "
                    "the passenger material' failed: pool item 24's template has no ManualLiveTuneController"},
          FaultCase{"a passenger model in another material", "Pooled/NormalPassenger.json",
                    replace("\"PassengerShared\"", "\"Plain\""),
                    "rule 'a passenger template starts the live tuning and wears the passenger material' failed: the "
                    "passenger template: its model renderer uses 'Plain', not the generator's 'PassengerShared'"},
          FaultCase{
              "a generator naming no passenger material", "Levels/Level_3.json",
              replace("\"_passengerMaterial\": \"PassengerShared\"", "\"_passengerMaterial\": \"\""),
              "Content 'Levels/Level_3.json': object 'Level_Zone2/Systems': rule 'a passenger template starts the live "
              "tuning and wears the passenger material' failed: _passengerMaterial is not set"},
          FaultCase{"no shuttle driver template", "Templates/Zone1/EmployeeManager.json",
                    replace("\"_shuttleDriver\": {\"template\": \"Templates/Staff/ShuttleDriver\", \"component\": "
                            "\"EmployeeController\"}, ",
                            ""),
                    "object 'Level_Zone1/Systems/Employees': rule 'the employee manager has the staff templates' "
                    "failed: _shuttleDriver is not set"},
          FaultCase{
              "a desk clerk as the burger cleaner", "Templates/Zone1/EmployeeManager.json",
              replace("Templates/Staff/BurgerEmpCleaner", "Templates/Staff/BurgerEmpCashDesk"),
              "object 'Level_Zone1/Systems/Employees': rule 'a staff template carries its role's controller' failed: "
              "_burgerEmpCleaner must be a JanitorController"},
          FaultCase{"a level without its ticket manager", "Levels/Level_3.json",
                    replace(",\n          {\"type\": \"AutoSaveManager\"}", ""),
                    "Content 'Levels/Level_3.json': object 'Level_Zone2': rule 'one of each level singleton' failed: "
                    "AutoSaveManager appears 0 times"},
          FaultCase{
              "a walkable grid beyond memory", "Levels/Level_2.json",
              replace("\"_width\": 160,\n                  \"_depth\": 160,",
                      "\"_width\": 65536,\n                  \"_depth\": 65536,"),
              "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Graph': rule 'the walkable grid has 1 to "
              "1048575 nodes' failed: '_width' x '_depth' is 65536 x 65536 nodes"},
          FaultCase{"a field written twice", "Levels/Level_2.json",
                    replace("\"_width\": 160,", "\"_width\": 160, \"_width\": 150,"),
                    "Content 'Levels/Level_2.json': member '/root/children/4/children/10/components/0/fields/_width' "
                    "is written twice; "
                    "the later value is used"},
          FaultCase{"a popup id without its view", "Scenes/Master.json",
                    replace("\"m_keys\": [\"UpgradePopUp\", ", "\"m_keys\": [\"UpgradePopup\", "),
                    "Content 'Scenes/Master.json': object 'UI/Popups': rule 'every content id has one view' failed: "
                    "no view for \"UpgradePopUp\""},
          FaultCase{"an overlay view active at load", "Scenes/Master.json",
                    replace("\"name\": \"ConsentOverlay\", \"active\": false", "\"name\": \"ConsentOverlay\""),
                    "Content 'Scenes/Master.json': object 'UI/Overlays/ConsentOverlay': rule 'a view is inactive until "
                    "it opens' failed: \"ConsentOverlay\" is active at load"},
          FaultCase{"a plain view in place of the no-internet popup", "Scenes/Master.json",
                    replace("{\"type\": \"NoInternetPopup\", \"fields\": {\"ContentType\": \"NoInternetPopUp\", ",
                            "{\"type\": \"PopupView\", \"fields\": {\"ContentType\": \"NoInternetPopUp\", "),
                    "object 'UI/Popups/NoInternetPopUp': rule 'a screen stands under the id it is built for' failed: "
                    "\"NoInternetPopUp\" is a PopupView, not a NoInternetPopup"},
          FaultCase{"a panel under the popups", "Scenes/Master.json",
                    replace("{\"ref\": \"popup.SettingsPopup\"}", "{\"ref\": \"panel.LoadingPanel\"}"),
                    "rule 'every content id has one view' failed: \"SettingsPopup\" is no popup view"},
          FaultCase{"a second game controller", "Scenes/Master.json",
                    replace("{\"name\": \"Grid\", \"components\": [",
                            "{\"name\": \"Grid\", \"components\": [{\"type\": \"GameController\"}, "),
                    "Content 'Scenes/Master.json': object 'Application': rule 'one of each main-scene object' failed: "
                    "GameController appears 2 times"},
          FaultCase{"a catalogue without the slap", "Scenes/Master.json",
                    replace("{\"template\": \"Data/Audio/Slap\"},", ""),
                    "Content 'Scenes/Master.json': object 'Audio': rule 'the sound catalogue has a record for each "
                    "played sound' failed: no record of Slap"},
          FaultCase{"a catalogue record of another type", "Data/Audio/DoorClose.json",
                    replace("\"audioType\": 18", "\"audioType\": 17"),
                    "rule 'the sound catalogue has a record for each played sound' failed: no record of DoorClose"},
      }) {
    // Adds the row's name to failures until this pass of the loop ends. That includes the
    // missing-text check inside the edit, because the edit runs during ValidateContent and not
    // when the row is built.
    SCOPED_TRACE(c.name);
    // A new world and a full load for each row, so rows do not influence each other and can stand
    // in whatever order reads best. The price is time: each added row loads both scenes and the
    // four levels once more.
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // Some expected texts depend on positions in the files. Pool items are named by index, such as
    // 1, 4, 5 and 24, and the field written twice is named by a path through child 4 and then
    // child 10. An item or child inserted ahead of them changes the message, and the row has to be
    // changed with it.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The store table: shelves and their goods, warehouses, waiting seats, exits, store setup and
// upgrade zones, with a cook's spawn point and a lost restaurant beside them. Several faults are
// planted in the shared venue templates, yet the expected line names the store in Level_2.json,
// because the object path follows the place where the template stands.
TEST(ContentValidatorTest, APlantedStoreFaultIsReportedWithItsObject) {
  const auto replace = [](std::string from, std::string to) {
    // Takes copies for the same reason as in the test before. Rows that place something new, such
    // as a shelf override, find a neighbouring text and put it back together with the addition,
    // since an edit can only replace.
    return [from, to](std::string text) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  // Stops inside the object path, so rows can go on with a shelf, with "/Waiting'" or with the
  // quote alone for the store itself.
  const std::string shop =
      "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/StoreContainer/FreeShop";
  // An anchor in Store.json that two rows put back with a new sibling behind it. The comma at its
  // end belongs to the anchor, and the added object brings its own, so the JSON stays valid. One
  // row adds a waiting area manager alone, the other adds one with a seat but no building; the
  // same rule must fail for a different reason each time.
  const std::string lockPlatform =
      "{\"id\": \"lockPlatform\", \"name\": \"LockPlatform\", \"components\": [{\"type\": \"MeshRenderer\"}]},";
  // Two rows cut a link between a warehouse and its spawner, one from either side. Clearing
  // _warehouseShelf is reported on the shelf that is left unfilled, not on the object that lost
  // the reference. Clearing _warehouseItemsSpawnerController is reported on the pile that held it.
  for (const FaultCase& c : {
           // The override goes into the level, so only this free shop gets the wrong good and the
           // shared template keeps its values. The row after it works the other way round: it
           // turns the warehouse shelf of good 2 into a second one of good 1, and the rule then
           // complains at store shelf 3, whose good no warehouse shelf supplies any more.
           FaultCase{
               "a shelf selling clothes in the free shop", "Levels/Level_2.json",
               replace("{\"component\": \"BuildingInformation\", \"fields\": {\"_id\": \"a1.freeshop\"}},",
                       "{\"component\": \"BuildingInformation\", \"fields\": {\"_id\": \"a1.freeshop\"}}, "
                       "{\"path\": \"Shelf 1\", \"component\": \"ShelfController\", \"fields\": {\"_itemType\": 3}},"),
               shop + "/a1.freeshop.shelf.1': rule 'a shelf sells its store's goods' failed: _itemType 3 is not "
                      "a good of FreeShop (1)"},
           FaultCase{
               "a good without its warehouse shelf", "Templates/Venues/Store.json",
               replace("{\"path\": \"Shelf\", \"component\": \"StoreWarehouseShelfController\", \"fields\": "
                       "{\"_storeItemType\": 2}}",
                       "{\"path\": \"Shelf\", \"component\": \"StoreWarehouseShelfController\", \"fields\": "
                       "{\"_storeItemType\": 1}}"),
               shop + "/a1.freeshop.shelf.3': rule 'a store has a warehouse shelf for every good it sells' failed: no "
                      "warehouse shelf of _itemType 2"},
           FaultCase{"a shelf's pile of the warehouse kind", "Templates/Venues/StoreShelf.json",
                     replace("\"_bulkType\": 1", "\"_bulkType\": 0"),
                     shop + "/a1.freeshop.shelf.1/Restock/Goods': rule 'a shelf sells its store's goods' failed: its "
                            "pile's _bulkType must be 1"},
           FaultCase{"a store without its exit", "Templates/Venues/Store.json",
                     replace("\"type\": \"StoreExitBehaviour\"", "\"type\": \"MeshRenderer\""),
                     shop + "': rule 'a store has its buildings and exit' failed: no exit zone (StoreExitBehaviour) "
                            "for goods of FreeShop (1)"},
           FaultCase{"a waiting area manager without seats", "Templates/Venues/Store.json",
                     replace(lockPlatform, lockPlatform + " {\"name\": \"Waiting\", \"components\": [{\"type\": "
                                                          "\"WaitingAreaManager\"}]},"),
                     shop + "/Waiting': rule 'a waiting area manager has its seats' failed: no WaitingArea on it or "
                            "below it"},
           FaultCase{
               "waiting seats without their building", "Templates/Venues/Store.json",
               replace(lockPlatform, lockPlatform + " {\"name\": \"Waiting\", \"components\": [{\"type\": "
                                                    "\"WaitingAreaManager\"}], \"children\": [{\"name\": "
                                                    "\"Seats\", \"components\": [{\"type\": \"WaitingArea\"}]}]},"),
               shop + "/Waiting': rule 'a waiting area manager has its seats' failed: no building of its seats "
                      "on it or below it"},
           FaultCase{"a storage shelf linked to a shelf of another good", "Levels/Level_2.json",
                     replace("[{\"ref\": \"freeShop/a1.freeshop.shelf.1\"}]",
                             "[{\"ref\": \"freeShop/a1.freeshop.shelf.2\"}]"),
                     "Content 'Levels/Level_2.json': object "
                     "'Level_Zone1/Airport/StorageShelves/FreeShopStorage/a1.freeshop.storage.1': "
                     "rule 'a warehouse is filled by a storage shelf of its good' failed"},
           FaultCase{
               "a warehouse shelf no spawner fills", "Levels/Level_2.json",
               replace("\"_warehouseShelf\": {\"ref\": \"clothing/Warehouse 2/Shelf\"}", "\"_warehouseShelf\": null"),
               "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/StoreContainer/Clothing/Warehouse "
               "2/Shelf': "
               "rule 'a warehouse is filled by a storage shelf of its good' failed"},
           FaultCase{
               "a warehouse pile that names no spawner", "Levels/Level_2.json",
               replace(
                   "\"_warehouseItemsSpawnerController\": {\"ref\": \"clothingStorage/a1.clothing.storage.2/Spawner\"}",
                   "\"_warehouseItemsSpawnerController\": null"),
               "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/StoreContainer/Clothing/Warehouse "
               "2/Goods': rule 'a warehouse is filled by a storage shelf of its good' failed: "
               "_warehouseItemsSpawnerController must be the spawner that fills the pile"},
           FaultCase{"stores without their setup", "Levels/Level_2.json",
                     replace("\"template\": \"Templates/Zone1/StoreSetup\",", ""),
                     "Content 'Levels/Level_2.json': object 'Level_Zone1': rule 'an airport with stores has its store "
                     "setup' failed"},
           FaultCase{"a store stand off the store floor", "Levels/Level_3.json",
                     replace("{\"component\": \"BuildingInformation\", \"fields\": {\"_id\": \"a2.freeshop\"}},",
                             "{\"component\": \"BuildingInformation\", \"fields\": {\"_id\": \"a2.freeshop\"}}, "
                             "{\"path\": \"Standing/Standing Area/Stand 1\", \"position\": [-26, 0, -1]},"),
                     "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/Pipeline/StoreContainer/FreeShop/"
                     "Standing/Standing Area/Stand 1': rule 'points lie on walkable nodes' failed: a store stand at "
                     "(-50, 17) is not on a walkable node"},
           FaultCase{
               "a store floor without its entrance", "Levels/Level_3.json",
               replace("{\"_min\": [-28, 16], \"_max\": [-26, 20], \"_tag\": 3}",
                       "{\"_min\": [-28, 16], \"_max\": [-26, 20], \"_tag\": 3, \"_walkable\": false}"),
               "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/Pipeline/StoreContainer/FreeShop/"
               "a2.freeshop.shelf.1/Queue': rule 'store customers reach every place' failed: no path with mask 25 "
               "from the generation point to queue slot 0"},
           FaultCase{
               "a cook's spawn point in a wall", "Templates/Zone1/EmployeeManager.json",
               replace("\"BurgerKitchen Spawn\", \"position\": [-38, 0, -1.5]",
                       "\"BurgerKitchen Spawn\", \"position\": [-21, 0, -1.5]"),
               "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/Employees': rule 'points lie on walkable "
               "nodes' failed: the spawn point of its staff at (-21, -1.5) is not on a walkable node"},
           FaultCase{"a restaurant lost from an airport", "Levels/Level_4.json",
                     replace("\"template\": \"Templates/Venues/Coffee\",", ""),
                     "Content 'Levels/Level_4.json': object 'Level_Zone3': rule 'an airport has the commerce of its "
                     "mechanics' failed: a coffee restaurant appears 0 times, the airport lists Catering: once"},
           FaultCase{"a store's upgrade zone selling the other store's upgrades", "Levels/Level_4.json",
                     replace("{\"ref\": \"upgrades/FreeShop\"}", "{\"ref\": \"upgrades/ClothingStore\"}"),
                     "Content 'Levels/Level_4.json': object 'Level_Zone3/Airport/Pipeline/StoreContainer/FreeShop/"
                     "FreeShopUpgradeZone': rule 'a store has its upgrade zone' failed: _relatedUpgradeController must "
                     "be this level's FreeShopUpgradeController"},
           FaultCase{"an airport listing stores with neither stores nor setup", "Levels/Level_1.json",
                     [replace](std::string text) {
                       // Two changes in one file, the inner one first. The airport's list grows
                       // from [0, 1] to [0, 1, 2], and then its store setup is taken out of the
                       // changed text. Both are needed: the row wants an airport that lists stores
                       // while it has neither stores nor a setup. Each step checks its own text,
                       // so a failure names the one that was not found.
                       return replace("\"template\": \"Templates/Zone4/StoreSetup\",",
                                      "")(replace("\"_environmentMechanics\": [0, 1]",
                                                  "\"_environmentMechanics\": [0, 1, 2]")(std::move(text)));
                     },
                     "Content 'Levels/Level_1.json': object 'Level_Zone4': rule 'an airport with stores has its store "
                     "setup' failed"},
       }) {
    // Needed most for the row with two steps, whose missing-text failures would otherwise not say
    // which row they belong to.
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // Coordinates in an expected line are world x and z, not the local position in the edit: the
    // stand moved to [-26, 0, -1] is reported at (-50, 17). Moving the store inside its level
    // therefore changes the expected text, even though the quoted text is still found.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The flight table: travel pads, pilot doors, shuttle stops and roads, the flight game with its
// world map, and the places where staff zones and spawn points may stand. It is spread over all
// four levels, because some parts, such as Zone 4's staff manager, have templates of their own for
// one airport.
TEST(ContentValidatorTest, APlantedFlightFaultIsReportedWithItsObject) {
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  // Closed with its quote, unlike the prefix below, since both pad rows report the pad itself and
  // go straight on with the colon. The airport in play is Zone1 (2) and its next zone is Zone2
  // (3), so the value 3 in the template is the right one.
  const std::string pad = "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/NextAirport/Pad-Zone2'";
  // Left open, so a row can name the gate itself or go on to its PilotDoor. The door's missing
  // gauge is reported on the door, while the missing door reference and quota text are reported on
  // the gate.
  const std::string gate1 = "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/Gates/a1.gate.1";
  // Three rows sit close to a limit or a neighbour. A roof stack cut from 12 pieces to 8 is one
  // short of the 9 a trip can bring. A staff zone moved from z 15.25 to 16.5 touches a buy zone.
  // The last row changes a spawn entry's role from 15 to 4 and keeps the entry, so the list is as
  // long as before and only a search by role finds that the drivers have no spawn point.
  for (
      const FaultCase& c : {
          // The two pad rows go to either side of the right value 3. With 2 the pad leads to the
          // airport it stands in; with 4 it skips one. Each breaks a rule of its own, and neither
          // rule could stand in for the other: 4 is another airport, but not the next.
          FaultCase{"a pad to the airport in play", "Templates/Zone1/NextAirport.json",
                    replace("\"_zoneToSwitch\": 3", "\"_zoneToSwitch\": 2"),
                    pad + ": rule 'a travel pad leads to another airport' failed: _zoneToSwitch is the airport in "
                          "play, Zone1 (2)"},
          FaultCase{
              "a pad past the next airport", "Templates/Zone1/NextAirport.json",
              replace("\"_zoneToSwitch\": 3", "\"_zoneToSwitch\": 4"),
              pad + ": rule 'a travel pad leads to the next airport' failed: _zoneToSwitch is Zone3 (4), the level's "
                    "_nextZone Zone2 (3)"},
          FaultCase{"a gate without its pilot door", "Templates/Zone1/GatesBuilding.json",
                    replace("\"_pilotDoorBehaviour\": {\"ref\": \"pilotDoor\"}", "\"_pilotDoorBehaviour\": null"),
                    gate1 + "': rule 'a gate has its pilot door' failed: _pilotDoorBehaviour is not set"},
          FaultCase{"a gate without its quota text", "Templates/Zone1/GatesBuilding.json",
                    replace(", {\"type\": \"GateQuotaUIElement\"}", ""),
                    gate1 + "': rule 'a gate has its pilot door' failed: no quota text (GateQuotaUIElement) below the "
                            "gate"},
          FaultCase{"a pilot door without its gauge", "Templates/Zone1/GatesBuilding.json",
                    replace("\"_fillImg\": {\"ref\": \"pilotDoor/Canvas/Fill\"}", "\"_fillImg\": null"),
                    gate1 + "/PilotDoor': rule 'a gate has its pilot door' failed: _fillImg is not set"},
          FaultCase{
              "a VIP airport without its shuttle queue", "Templates/Zone2/VIP.json",
              replace("\"components\": [{\"type\": \"ShutterManager\"}]", "\"components\": []"),
              "Content 'Levels/Level_3.json': object 'Level_Zone2': rule 'the VIP shuttle queue is complete' failed: "
              "a VIP airport without a ShutterManager"},
          FaultCase{"a roof stack too small for a trip", "Templates/Zone3/VIP.json",
                    replace("\"_stackPieceCount\": 12", "\"_stackPieceCount\": 8"),
                    "Content 'Levels/Level_4.json': object "
                    "'Level_Zone3/Airport/Pipeline/VIP/VIPBuildings/VIP-Queue/a3.shuttle.1/"
                    "Vehicle/RoofStack': rule 'a shuttle's roof stack holds a full trip' failed: it holds 8 pieces, a "
                    "trip takes up to 9"},
          FaultCase{
              "a shuttle stop without its door zone", "Templates/Zone1/VIP.json",
              replace("\"_passengerAcceptanceInteractionZoneCollider\": {\"ref\": \"a1.shuttle.1/DoorZone\"},", ""),
              "Content 'Levels/Level_2.json': object "
              "'Level_Zone1/Airport/Pipeline/VIP/VIPBuildings/VIP-Queue/a1.shuttle.1': "
              "rule 'a shuttle stop has its door and drive-start zones' failed: "
              "_passengerAcceptanceInteractionZoneCollider "
              "must be a trigger collider below the stop"},
          FaultCase{"a drive-start zone off the VIP yard", "Templates/Zone3/VIP.json",
                    replace("[-2, 0, -1]", "[-2, 0, -3]"),
                    "Content 'Levels/Level_4.json': object "
                    "'Level_Zone3/Airport/Pipeline/VIP/VIPBuildings/VIP-Queue/a3.shuttle.1/"
                    "DriveStart': rule 'points lie on walkable nodes' failed: the drive-start zone at (-53, -33.5) is "
                    "not on a "
                    "walkable node"},
          FaultCase{"a VIP road too short for a drive", "Levels/Level_3.json",
                    replace("{\"type\": \"CollectibleManager\"}",
                            "{\"type\": \"Spline\", \"fields\": {\"_points\": [[0, 0, 0], [0, 0, 60]]}}, "
                            "{\"type\": \"CollectibleManager\"}"),
                    "Content 'Levels/Level_3.json': object 'Level_Zone2/Systems': rule 'a VIP road is long enough for "
                    "a drive' failed: "
                    "its spline is 60 m"},
          FaultCase{"a level without its flight game", "Levels/Level_2.json",
                    replace("{\"MiniGameGo\": {\"ref\": \"flight\"}, \"miniGame\": {\"ref\": \"flight\"}},", ""),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems': rule 'the level lists each of its "
                    "games once' failed: no entry for the Flight game"},
          FaultCase{"a game listed under another game's root", "Levels/Level_2.json",
                    replace("{\"MiniGameGo\": {\"ref\": \"seating\"}, \"miniGame\": {\"ref\": \"seating\"}}",
                            "{\"MiniGameGo\": {\"ref\": \"flight\"}, \"miniGame\": {\"ref\": \"seating\"}}"),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems': rule 'the level lists each of its "
                    "games once' failed: the Ragdoll game is not on its entry's root 'FlightRoot'"},
          FaultCase{"the seating root shown at load", "Levels/Level_2.json",
                    replace("\"template\": \"Templates/MiniGames/SeatingRoot\", \"active\": false",
                            "\"template\": \"Templates/MiniGames/SeatingRoot\", \"active\": true"),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/SeatingRoot': rule 'only the airport's root is "
                    "shown at load' failed: the Ragdoll root is active at load"},
          FaultCase{"the flight's globe off the origin", "Templates/Flight/FlightRoot.json",
                    replace("\"id\": \"world\",", "\"id\": \"world\", \"position\": [0, 3, 0],"),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/FlightRoot/Plane': rule 'the flight's world "
                    "is centred at the origin' failed: its world 'World' is at (0, 3, 0)"},
          FaultCase{"clouds without a pace", "Templates/Flight/FlightRoot.json",
                    replace("\"_spawnInterval\": 1", "\"_spawnInterval\": 0"),
                    "Content 'Templates/Flight/FlightRoot.json': object 'FlightRoot/Plane': rule 'the plane's clouds "
                    "have a template and a pace' failed: _spawnInterval must be above 0"},
          FaultCase{"drop-off points without their airport", "Templates/Flight/FlightRoot.json",
                    replace("\"_airport\": {\"ref\": \"flightAirport\"}", "\"_airport\": null"),
                    "Content 'Levels/Level_2.json': object 'Level_Zone1/FlightRoot/DropOffs': rule 'the flight has its "
                    "plane and drop-off points' failed: _airport is not set"},
          FaultCase{
              "two world-map airports under one id", "Templates/Flight/WorldAirports.json",
              replace("\"_airportId\": \"wm.east\"", "\"_airportId\": \"wm.north\""),
              "Content 'Levels/Level_2.json': object 'Level_Zone1/FlightRoot/WorldAirports/wm.east': rule 'a world-map "
              "airport has its id, name, zone and count' failed: 'wm.north' is the id of another world-map airport of "
              "this level"},
          FaultCase{
              "a staff upgrade zone out in the hall", "Templates/Zone2/UpgradeZones.json",
              replace("\"position\": [23.5, 0, 11]", "\"position\": [20, 0, 11]"),
              "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/UpgradeZones/SEC': rule 'staff upgrade zones "
              "stand in upgrade rooms' failed: its zone at (20, 11) is not on an upgrade-room node (tag 1)"},
          FaultCase{"a staff upgrade zone on a buy zone", "Templates/Zone2/UpgradeZones.json",
                    replace("\"position\": [24, 0, 15.25]", "\"position\": [24, 0, 16.5]"),
                    "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/UpgradeZones/PILOT': rule 'a staff "
                    "upgrade zone is "
                    "clear of buy zones' failed: its zone overlaps the buy zone of 'Clothing'"},
          FaultCase{"pilots spawned off the floor", "Templates/Zone2/PilotDoors.json",
                    replace("\"position\": [24, 0, 15.25]", "\"position\": [24, 0, 60]"),
                    "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/Pipeline/Gates/a2.gate.1/PilotDoor': "
                    "rule 'points "
                    "lie on walkable nodes' failed: the pilot spawn point at (24, 60) is not on a walkable node"},
          FaultCase{"a station's manager on a queue lane", "Templates/Zone3/Stations.json",
                    replace("\"position\": [-11, 0, 16]", "\"position\": [-4.5, 0, 27]"),
                    "rule 'points lie on walkable nodes' failed: the station's manager at (-4.5, 28.5) is not on a "
                    "walkable node"},
          FaultCase{"the last airport's drivers without a spawn point", "Templates/Zone4/EmployeeManager.json",
                    replace("{\"employeeType\": 15, \"spawnTransform\"", "{\"employeeType\": 4, \"spawnTransform\""),
                    "Content 'Levels/Level_1.json': object 'Level_Zone4/Systems/Employees': rule 'every role a "
                    "building needs has a "
                    "spawn point' failed: no EmployeeNavigationData spawn for ShuttleDriverEmployee"},
      }) {
    SCOPED_TRACE(c.name);
    // The road row adds a Spline to the level's Systems object and leaves the road templates
    // alone. Its points run from z 0 to z 60, which gives the 60 m in the message; the VIP table
    // below breaks the same rule through a road template.
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // Three rows edit FlightRoot.json's plane and drop-off points, but they do not share an owner
    // in the report. The clouds' pace is expected under the template file, as 'FlightRoot/Plane';
    // the globe and the drop-off points are expected under Level_2.json, with the level's path. A
    // new row for this template has to use the owner that its rule reports.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The seating table: seats of the plane and the bus, the parts of the root, the passenger
// generator and the ragdoll's limbs. The root is hidden at load while the generator must be awake
// by then, so the generator cannot stand below the root; one row puts one there and expects that
// complaint. The working generator comes from BusStop.json, in the airport's pipeline.
TEST(ContentValidatorTest, APlantedSeatingFaultIsReportedWithItsObject) {
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  // The seating root is one template placed by every level; the first airport's level reports it.
  const std::string root = "Content 'Levels/Level_2.json': object 'Level_Zone1/SeatingRoot";
  // Some quoted texts run over a line break and hold the file's indentation, such as the eight
  // spaces before the bus's active flag. ReadContentFile reads in binary mode, so line endings
  // count as well. Reformatting the template breaks these matches although the JSON means the
  // same, and the edit's own check then reports the missing text.
  for (const FaultCase& c : {
           // The two values differ in one bit only: 67108868 is 67108864 + 4, and 67108880 is
           // 67108864 + 16. The seat keeps its high bit and loses the 4, and the rule no longer
           // finds the flag it wants. Writing a small plain number here would drop the high bit
           // too and plant a second fault.
           FaultCase{"a plane without seat 2", "Templates/MiniGames/SeatingRoot.json",
                     replace("\"seatType\": 67108868", "\"seatType\": 67108880"),
                     root + "': rule 'a vehicle has seat 2' failed: no seat of the plane has the seat-2 flag"},
           FaultCase{"a bus seat counting for the gates", "Templates/MiniGames/SeatingRoot.json",
                     replace("\"_missionStageType\": 9", "\"_missionStageType\": 2"),
                     root + "/BusEnvironment/Vehicle/Seat 1': rule 'a seat counts for a vehicle's mission stage' "
                            "failed: _missionStageType is 2, not AirPlaneMiniGame (8) or BusMiniGame (9)"},
           FaultCase{"a seating root without its bus camera", "Templates/MiniGames/SeatingRoot.json",
                     replace("\"_busCam\": {\"ref\": \"busCam\"}", "\"_busCam\": null"),
                     root + "': rule 'a seating root has its parts' failed: _busCam is not set"},
           FaultCase{"the bus shown at load", "Templates/MiniGames/SeatingRoot.json",
                     replace("\"name\": \"BusEnvironment\",\n        \"active\": false",
                             "\"name\": \"BusEnvironment\",\n        \"active\": true"),
                     root + "/BusEnvironment': rule 'a seating root has its parts' failed: the Bus environment is "
                            "shown at load"},
           FaultCase{"the passenger generator under the seating root", "Templates/MiniGames/SeatingRoot.json",
                     replace("\"name\": \"Manager\",",
                             "\"name\": \"Manager\", \"children\": [{\"name\": \"Generator\", \"components\": "
                             "[{\"type\": \"RagdollPassengerGenerator\"}]}],"),
                     root + "/Manager/Generator': rule 'the passenger generator is awake at load with its templates' "
                            "failed: it lies below an object inactive at load"},
           FaultCase{"a level without its passenger generator", "Templates/MiniGames/BusStop.json",
                     replace("\"type\": \"RagdollPassengerGenerator\"", "\"type\": \"LineRenderer\""),
                     root + "': rule 'the passenger generator is awake at load with its templates' failed: the level "
                            "has no RagdollPassengerGenerator"},
           FaultCase{
               "a generator without the queue's dummy", "Templates/MiniGames/BusStop.json",
               replace("\"_busQueuePassengerController\": {\"template\": \"Templates/MiniGames/BusQueueDummy\"},", ""),
               "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/a1.bus/Passenger Generator': "
               "rule 'the passenger generator is awake at load with its templates' failed: "
               "_busQueuePassengerController is not set"},
           FaultCase{"a limb the drag ray stops at", "Templates/MiniGames/RagdollPassenger.json",
                     replace("\"name\": \"Arm Left\",\n                \"layer\": \"RagdollLimbs\",",
                             "\"name\": \"Arm Left\","),
                     "rule 'ragdoll limbs are off the seat rays' failed: the limb 'Arm Left' is on layer 0, which the "
                     "drag ray hits"},
           FaultCase{"a leg hanging into the seat ray", "Templates/MiniGames/RagdollPassenger.json",
                     replace("[0.15, -0.45, 0]", "[0, -1.2, 0]"),
                     "rule 'ragdoll limbs are off the seat rays' failed: the limb 'Leg Right' reaches below the seat "
                     "ray's start"},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // The two limb rows name no file or object, only the rule, the limb and the reason, so it does
    // not matter where the passenger template is reported. One takes the layer away from an arm,
    // which leaves it on layer 0. The other lowers a leg from y -0.45 to -1.2, below the start of
    // the seat ray.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

/// An edit that replaces the first `from` of a file's text by `to` (the text must hold it).
std::function<std::string(std::string)> ReplaceOnce(std::string from, std::string to) {
  // Works like the local helper in the tests above, but stands too late in the file for them to
  // use it. Both texts are copied into the returned function, which outlives the call. A row
  // removes a member by replacing it with an empty text, and must then quote a comma beside it as
  // well, or the JSON that is left would not parse.
  return [from, to](std::string text) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
}

// The VIP table: the shuttle queue, one stop with its zones, indicator, vehicle and roof stack,
// and the roads of the drive. Where a row needs a component gone from the end of a list, it may
// turn it into a MeshRenderer, which keeps the commas valid and the other components in their
// places.
TEST(ContentValidatorTest, APlantedVipFaultIsReportedWithItsObject) {
  // Ends at the level's root object with the path still open, so rows can go on to Systems, where
  // the drive is set up, or down the pipeline to the queue.
  const std::string first = "Content 'Levels/Level_2.json': object 'Level_Zone1";
  // The first stop, again without a closing quote: the vehicle row goes on with "/Vehicle'", the
  // others close the path at the stop. The roof stack is missed at the stop as well, since no
  // object is left that could report it.
  const std::string stop = first + "/Airport/Pipeline/VIP/VIPBuildings/VIP-Queue/a1.shuttle.1";
  // The first two rows break one rule in two ways. The real queue loses its standing area, and
  // then a second ShutterManager is put on Systems, where no stop lies below it. In the second
  // case the real queue is still complete, so the rule must not be content with finding one good
  // queue in the level.
  for (const FaultCase& c : {
           // Emptying the fields leaves the reference unset, just as an explicit null does in
           // other rows. The indicator row is of another sort: it points to the second stop's
           // ShuttleText, a real indicator, so a test for null would let it pass. The rule has to
           // ask whether the indicator lies below this very stop.
           FaultCase{
               "a shuttle queue without its standing area", "Levels/Level_2.json",
               ReplaceOnce("\"fields\": {\"_standingAreaManager\": {\"ref\": \"vipStanding\"}}", "\"fields\": {}"),
               first + "/Airport/Pipeline/VIP/VIPBuildings/VIP-Queue': rule 'the VIP shuttle queue is complete' "
                       "failed: _standingAreaManager is not set"},
           FaultCase{"a second shuttle queue with no stop below it", "Levels/Level_2.json",
                     ReplaceOnce("{\"type\": \"CollectibleManager\"}",
                                 "{\"type\": \"ShutterManager\"}, {\"type\": \"CollectibleManager\"}"),
                     first + "/Systems': rule 'the VIP shuttle queue is complete' failed: no shuttle stop below it"},
           FaultCase{"a shuttle stop without its drive-start zone", "Templates/Zone1/VIP.json",
                     ReplaceOnce("\"_shuttleEnteranceActivationZone\": {\"ref\": \"a1.shuttle.1/DriveStart\"}, ", ""),
                     stop + "': rule 'a shuttle stop has its door and drive-start zones' failed: "
                            "_shuttleEnteranceActivationZone must be an object below the stop"},
           FaultCase{"a stop showing another stop's indicator", "Templates/Zone1/VIP.json",
                     ReplaceOnce("\"_shuttleUIElement\": {\"ref\": \"a1.shuttle.1/ShuttleText\"}",
                                 "\"_shuttleUIElement\": {\"ref\": \"a1.shuttle.2/ShuttleText\"}"),
                     stop + "': rule 'a shuttle stop has its indicator' failed: _shuttleUIElement must be an indicator "
                            "below the stop"},
           FaultCase{"a stop without its roof stack", "Templates/Zone1/VIP.json",
                     ReplaceOnce("{\"type\": \"ShuttleStackBehaviour\", \"fields\": {\"_stackPieceName\": 22, "
                                 "\"_stackPieceCount\": 12}}",
                                 "{\"type\": \"MeshRenderer\"}"),
                     stop + "': rule 'a shuttle's roof stack holds a full trip' failed: no ShuttleStackBehaviour below "
                            "the stop"},
           FaultCase{"a shuttle that follows no road", "Templates/Zone1/VIP.json",
                     ReplaceOnce("{\"type\": \"SplineFollower\"}, ", ""),
                     stop + "/Vehicle': rule 'a shuttle follows the road' failed: no SplineFollower on the vehicle"},
           FaultCase{"a drive without roads", "Levels/Level_2.json",
                     ReplaceOnce("\"_roads\": [{\"template\": \"Templates/Roads/Road1\"}, {\"template\": "
                                 "\"Templates/Roads/Road2\"}]",
                                 "\"_roads\": []"),
                     first + "/Systems': rule 'the VIP drive has its roads' failed: _roads is empty"},
           FaultCase{"a road entry that is no road", "Levels/Level_2.json",
                     ReplaceOnce("{\"template\": \"Templates/Roads/Road1\"}",
                                 "{\"template\": \"Templates/MiniGames/BusQueueDummy\"}"),
                     first + "/Systems': rule 'the VIP drive has its roads' failed: an entry of _roads is not a road "
                             "with a spline"},
           FaultCase{"a road template too short for a drive", "Templates/Roads/Road2.json",
                     ReplaceOnce("[0, 0, 80], [0, 0, 120], [0, 0, 160]", "[0, 0, 60], [0, 0, 70], [0, 0, 90]"),
                     "rule 'a VIP road is long enough for a drive' failed: its spline is 90 m"},
           FaultCase{"a drive without the boarding pile", "Levels/Level_2.json",
                     ReplaceOnce(", \"_ticketBulk\": {\"ref\": \"vipBuildings/VIPDriveTickets\"}", ""),
                     first +
                         "/Systems': rule 'the VIP drive has its roads' failed: _ticketBulk, the pile boarding VIPs "
                         "pay into, is not set"},
       }) {
    SCOPED_TRACE(c.name);
    // Three rows cover the list of roads. An empty list is one fault. An entry naming
    // BusQueueDummy is another: that template exists, so the load succeeds and only the missing
    // spline gives it away. In the third, Road2's last points move from z 80, 120 and 160 to 60,
    // 70 and 90, and the road is reported as 90 m, too short for a drive.
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The table for restaurants and vending machines. Two vending groups have a template each, but the
// restaurants share theirs, so one edit can show in more than one place. Rows name the place they
// look at, and other lines from the same edit are ignored.
TEST(ContentValidatorTest, APlantedRestaurantOrVendingFaultIsReportedWithItsObject) {
  // Ends with a slash, so a row adds the name of an object directly below the pipeline. The
  // strings made from it stay open at their end, like the prefixes in the other tables.
  const std::string pipeline = "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport/Pipeline/";
  const std::string burger = pipeline + "Burger";
  // The check-in group, whose StageType is 0. Only 0 and 1 are vending stages, so its row writes
  // 2, the first value past them. The slot row does the same with ProductType, going from 2 to 3,
  // which is no vending product.
  const std::string vendingCI = pipeline + "Vending-CI";
  // Three rows about upgrade zones quote nothing but a position, so they depend on that position
  // standing first in its file. They must be checked when another object gets the same
  // coordinates. One moves a zone to [-31, 0, -5], over a table's buy zone; another moves one from
  // x -38 to x -35, into a wall. The first is a clash with a neighbour, the second a place where
  // nobody can walk, and each has its own rule.
  for (
      const FaultCase& c : {
          // The fault is planted in Restaurant.json and looked for at the burger restaurant. The
          // row without an exit edits the same file but looks at Coffee, so the table also shows
          // that a fault in this template reaches the second restaurant. The cargo row writes 7
          // boxes where 1..6 are allowed, one more than the player can carry.
          FaultCase{"a restaurant of no kind", "Templates/Venues/Restaurant.json",
                    ReplaceOnce("\"_restaurantType\": 1", "\"_restaurantType\": 0"),
                    burger + "': rule 'a restaurant has its stations' failed: _restaurantType 0 is no restaurant kind"},
          FaultCase{"a coffee kitchen frying burgers", "Templates/Venues/Coffee.json",
                    ReplaceOnce("\"_productType\": 1", "\"_productType\": 0"),
                    pipeline +
                        "Coffee/a1.coffee.kitchen.1': rule 'a restaurant has its stations' failed: _productType 0 "
                        "is no food of a Coffee (2) restaurant"},
          FaultCase{"a table without seats", "Templates/Venues/RestaurantTable.json",
                    [](std::string text) {
                      // The seat list is long and has references in it, so the row does not quote
                      // it. It cuts from the start of the list to the next known member, and
                      // _tableTrigger must therefore come after _tableSeats in the file.
                      const std::size_t from = text.find("\"_tableSeats\": [");
                      const std::size_t to = text.find("\"_tableTrigger\"", from);
                      // One check is enough for both texts. If the seats are not found, `from` is
                      // npos, and a search that starts there finds nothing either, so `to` is npos
                      // as well.
                      EXPECT_NE(to, std::string::npos);
                      // The cut ends just before _tableTrigger, which stays in the file. The new
                      // text is an empty list with its own comma, because the old comma was inside
                      // the part that was cut.
                      if (to != std::string::npos) text.replace(from, to - from, "\"_tableSeats\": [],\n");
                      return text;
                    },
                    burger + "/a1.burger.table.1': rule 'a restaurant has its stations' failed: a table without seats"},
          FaultCase{"a stock zone waiting for no truck", "Templates/Venues/Restaurant.json",
                    ReplaceOnce("\"_truckBulk\": {\"ref\": \"truck/Cargo\"}", "\"_truckBulk\": null"),
                    burger +
                        "/Stock': rule 'a restaurant has its stock, truck and exit' failed: _truckBulk must be the "
                        "truck's _cargoBulk"},
          FaultCase{
              "a truck bringing more than the player carries", "Templates/Venues/Restaurant.json",
              ReplaceOnce("\"_cargoCount\": 3", "\"_cargoCount\": 7"),
              burger + "/Truck': rule 'a restaurant has its stock, truck and exit' failed: _cargoCount 7 must be 1..6"},
          FaultCase{"a cargo pile that leaves its marker lit", "Templates/Venues/Restaurant.json",
                    ReplaceOnce("\"_boxAreaBehaviour\": {\"ref\": \"cargoMarker\"}", "\"_boxAreaBehaviour\": null"),
                    burger + "/Truck/Cargo': rule 'a restaurant has its stock, truck and exit' failed: "
                             "_boxAreaBehaviour must be the truck's _firstArea (the cargo marker)"},
          FaultCase{"a truck parked off the grid", "Levels/Level_2.json",
                    ReplaceOnce("{\"path\": \"Truck/Out\", \"position\": [-39.5, 0, -31.5]}",
                                "{\"path\": \"Truck/Out\", \"position\": [-39.5, 0, -60]}"),
                    burger + "/Truck': rule 'a supply truck drives on the walkable grid' failed: its away point "
                             "(_moveOutTransform) at (-39.5, -60) lies outside the grid"},
          FaultCase{"a stock pile of tickets", "Templates/Venues/Restaurant.json",
                    ReplaceOnce("\"_collectibleType\": 4", "\"_collectibleType\": 0"),
                    burger + "/Stock/Pile': rule 'a pile holds what its owner drops' failed: a Burger (1) stock pile "
                             "holds 4, not 0"},
          FaultCase{"a restaurant without its exit", "Templates/Venues/Restaurant.json",
                    ReplaceOnce("\"type\": \"RestaurantExitBehaviour\"", "\"type\": \"MeshRenderer\""),
                    pipeline + "Coffee': rule 'a restaurant has its stock, truck and exit' failed: no exit zone"},
          FaultCase{"a vending group of the gates", "Templates/Zone1/VendingCI.json",
                    ReplaceOnce("\"StageType\": 0", "\"StageType\": 2"),
                    vendingCI + "': rule 'a vending group has its places and machines' failed: StageType 2 must be "
                                "CheckIn (0) or Security (1)"},
          FaultCase{"a vending slot of donuts", "Templates/Zone1/VendingCI.json",
                    ReplaceOnce("\"ProductType\": 2", "\"ProductType\": 3"),
                    vendingCI +
                        "/a1.vending.ci.1/Activated/Slot 1': rule 'a vending machine has its slots and pile' failed: "
                        "ProductType 3 is no vending product"},
          FaultCase{"a vending machine without its pile", "Templates/Zone1/VendingSEC.json",
                    ReplaceOnce("\"collectibleBulkBehaviour\": {\"ref\": \"a1.vending.sec.1/Tickets\"}",
                                "\"collectibleBulkBehaviour\": null"),
                    pipeline + "Vending-SEC/a1.vending.sec.1': rule 'a vending machine has its slots and pile' failed"},
          FaultCase{
              "a restaurant without its upgrade zone", "Levels/Level_3.json",
              ReplaceOnce("\"template\": \"Templates/Zone1/UpgradeZonesRestaurant\", \"position\": [30, 0, -1.5]",
                          "\"name\": \"Empty\", \"position\": [30, 0, -1.5]"),
              "Content 'Levels/Level_3.json': object 'Level_Zone2/Airport/Pipeline/Coffee': rule 'a restaurant has its "
              "upgrade zone' failed: RestaurantUpgradeBuilding appears 0 times"},
          FaultCase{"a restaurant upgrade zone on a table's buy zone", "Levels/Level_3.json",
                    ReplaceOnce("[-30, 0, -1.5]", "[-31, 0, -5]"),
                    "Content 'Levels/Level_3.json': object "
                    "'Level_Zone2/Airport/Pipeline/Burger/RestaurantUpgradeZone': rule 'a "
                    "restaurant has its upgrade zone' failed: its zone overlaps the buy zone of 'a2.burger.table.3'"},
          FaultCase{
              "a restaurant upgrade zone in the wall", "Levels/Level_4.json",
              ReplaceOnce("[-38, 0, -1.5]", "[-35, 0, -1.5]"),
              "Content 'Levels/Level_4.json': object 'Level_Zone3/Airport/Pipeline/Burger/RestaurantUpgradeZone': rule "
              "'points lie on walkable nodes' failed: the upgrade zone at (-35, -1.5) is not on a walkable node"},
          FaultCase{"a coffee zone selling burger upgrades", "Levels/Level_1.json",
                    ReplaceOnce("{\"ref\": \"upgrades/CoffeeShop\"}", "{\"ref\": \"upgrades/BurgerShop\"}"),
                    "Content 'Levels/Level_1.json': object "
                    "'Level_Zone4/Airport/Pipeline/Coffee/RestaurantUpgradeZone': rule 'a "
                    "restaurant has its upgrade zone' failed: _relatedUpgradeController must be this level's "
                    "CoffeeShopUpgradeController"},
          FaultCase{
              "a vending stand in the wall", "Templates/Zone1/VendingSEC.json",
              ReplaceOnce("\"position\": [-16, 0, 7]", "\"position\": [-21, 0, 7]"),
              pipeline +
                  "Vending-SEC/Standing/Area/Stand (-16, 7)': rule 'points lie on walkable nodes' failed: a vending "
                  "stand at (-21, 7) is not on a walkable node"},
      }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // In the last row the object is still called 'Stand (-16, 7)' while the message puts it at
    // (-21, 7). The numbers in its name are plain text and do not follow the edit, so both pairs
    // belong in the expected line.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The table for single features: belts, the tip box, the drop point, the area-unlock report, the
// camera rig, and the objects that belong to the boot scene. Several of these rules count
// components, so their rows either remove the only one or add one too many.
TEST(ContentValidatorTest, APlantedFeatureFaultIsReportedWithItsObject) {
  // The airport object of the first level, left open for the children that the rows add.
  const std::string airport = "Content 'Levels/Level_2.json': object 'Level_Zone1/Airport";
  // Begins with the rest of the object path and ends after "failed: ", so a tip box row adds only
  // the reason. If the rule is ever renamed, this one string changes and not the rows.
  const std::string tipBoxRule = "/TipBox': rule 'a tip box has its button, lid, models and zones' failed: ";
  // The counts and limits come straight from the edits. Making the box's other trigger zone a
  // player zone gives 2 claim zones where one is wanted. The opening shot's priority drops from 20
  // to 5, below the follow camera's 10, so the follow camera would win at the start. The
  // area-unlock frequency drops from 10 to 0.
  for (const FaultCase& c : {
           // The quoted text runs on into the next component so that it finds the material list on
           // the palette's own object and not a list elsewhere in the file. The belts scroll the
           // second material; with "Belt" gone one is left, and the message says 1 materials.
           FaultCase{
               "a palette without the belt's material", "Templates/Zone1/Belts.json",
               ReplaceOnce("[\"AirportPalette\", \"Belt\"]}}, {\"type\": \"Palette\"}",
                           "[\"AirportPalette\"]}}, {\"type\": \"Palette\"}"),
               airport + "/Belts/Palette': rule 'belts scroll the palette's second material' failed: 1 materials"},
           FaultCase{"a tip box with two claim zones", "Templates/Zone1/TipBox.json",
                     ReplaceOnce("\"_isPlayerTrigger\": false", "\"_isPlayerTrigger\": true"),
                     airport + tipBoxRule + "2 claim zones"},
           FaultCase{"a tip box without its lid", "Templates/Zone1/TipBox.json",
                     ReplaceOnce("\"_lid\": {\"ref\": \"lid\"},", ""), airport + tipBoxRule + "_lid is not set"},
           FaultCase{"an area-unlock report that can never come", "Levels/Level_2.json",
                     ReplaceOnce("\"_eventFrequency\": 10", "\"_eventFrequency\": 0"),
                     airport + "/AreaUnlockEvents': rule 'the area-unlock frequency is not 0' failed"},
           FaultCase{"an airport without its camera rig", "Levels/Level_3.json",
                     ReplaceOnce("\"template\": \"Templates/Zone1/CameraRig\"", "\"name\": \"NoRig\""),
                     "Content 'Levels/Level_3.json': object 'Level_Zone2': rule 'one of each level singleton' failed: "
                     "CameraManager appears 0 times"},
           FaultCase{"a follow camera following nobody", "Levels/Level_4.json",
                     ReplaceOnce("{\"_follow\": {\"ref\": \"player\"}}", "{\"_follow\": null}"),
                     "Content 'Levels/Level_4.json': object 'Level_Zone3/Systems/CameraRig/FollowVCam': rule 'a "
                     "level's camera "
                     "rig has its cameras' failed: the follow camera must follow the level's player"},
           FaultCase{"an opening shot under the follow camera", "Templates/Zone1/CameraRig.json",
                     ReplaceOnce("\"_priority\": 20", "\"_priority\": 5"),
                     "Content 'Levels/Level_2.json': object 'Level_Zone1/Systems/CameraRig/StartVCam': rule 'a level's "
                     "camera rig "
                     "has its cameras' failed: the opening shot's priority 5 must be above the follow camera's 10"},
           FaultCase{
               "a boot scene without the attribution connector", "Scenes/Boot.json",
               ReplaceOnce("{\"type\": \"QorGMAppsFlyerController\"},", ""),
               "Content 'Scenes/Boot.json': object 'Ads': rule 'the boot scene makes the services' objects' failed: "
               "Qorvane.Attribution.QorGMAppsFlyerController appears 0 times"},
           FaultCase{
               "an ads controller apart from its ads layer", "Scenes/Boot.json",
               ReplaceOnce("{\"type\": \"QorAdController\"}", "{\"type\": \"HapticController\"}"),
               "Content 'Scenes/Boot.json': object 'Ads': rule 'the boot scene makes the services' objects' failed: "
               "Qorvane.Ads.QorAdController appears 0 times"},
           FaultCase{"a main scene with its own analytics hub", "Scenes/Master.json",
                     ReplaceOnce("{\"type\": \"HapticController\"}",
                                 "{\"type\": \"HapticController\"}, {\"type\": \"QorAnalyticsController\"}"),
                     "Content 'Scenes/Master.json': object 'Haptics': rule 'the services' objects stay in the boot "
                     "scene' failed"},
           FaultCase{"a drop point without its target", "Templates/Zone1/BaggageDrop.json",
                     ReplaceOnce("\"_targetPoint\": {\"ref\": \"target\"}, ", ""),
                     "BaggageDrop': rule 'the drop point has a target point' failed"},
       }) {
    SCOPED_TRACE(c.name);
    // The service rows pull in two directions. Boot.json loses a controller, either removed or
    // turned into a HapticController, and the rule counts 0 of it. Master.json gains an analytics
    // hub next to its HapticController, and the rule objects although nothing is missing, because
    // those objects are made once in the boot scene and must stay there.
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    // The drop point's expected text starts at "BaggageDrop'" and names no level, so the report of
    // any placed copy will do.
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The tutorial table. The main tutorial belongs to the first airport alone, so its rows use
// Level_2.json, and one row plants a main tutorial in Level_3.json to see it refused: 1 found
// where 0 are needed. The side tutorials are checked through their lists of buildings in the
// airports that have them.
TEST(ContentValidatorTest, APlantedTutorialFaultIsReportedWithItsObject) {
  // Ends just before the rule's name, because two different rules speak about this object; a row
  // that breaks the other one adds its name itself.
  const std::string main = "Content 'Levels/Level_2.json': object 'Level_Zone1/Tutorials/MainTutorial': rule ";
  // Adds the rule about the tutorial's parts, so a row using it needs only the reason.
  const std::string parts = main + "'the main tutorial has its buildings, pile and arrows' failed: ";
  // Three rows name a list entry by index: _afterGateZones[7], _restaurants[11] and
  // _restaurants[8]. A building added earlier in one of these lists moves the later entries up,
  // and the expected number has to move with them.
  for (const FaultCase& c : {
           // Here a reference is simply removed. The two rows after it are harder to notice: they
           // replace a reference into the level by one to the template GatesBuilding. The entry is
           // still set, so a test for null would pass, but it names an object outside the level
           // that the player could never open.
           FaultCase{"a main tutorial without its first gate", "Levels/Level_2.json",
                     ReplaceOnce("\"_firstGate\": {\"ref\": \"gates/a1.gate.1\"},", ""),
                     parts + "_firstGate is not set"},
           FaultCase{"a zone list naming a building outside the level", "Levels/Level_2.json",
                     ReplaceOnce("{\"ref\": \"gates/a1.gate.4\"}", "{\"template\": \"Templates/Zone1/GatesBuilding\"}"),
                     main + "'tutorial references point into the same level' failed: _afterGateZones[7] refers to "
                            "'GatesBuilding' outside this level"},
           FaultCase{"a side tutorial's list naming a building outside the level", "Levels/Level_2.json",
                     ReplaceOnce("{\"ref\": \"coffee/a1.coffee.table.3\"}",
                                 "{\"template\": \"Templates/Zone1/GatesBuilding\"}"),
                     "Content 'Levels/Level_2.json': object 'Level_Zone1/Tutorials/CateringTutorial': rule 'tutorial "
                     "references point into the same level' failed: _restaurants[11] refers to 'GatesBuilding' outside "
                     "this level"},
           FaultCase{"a side tutorial's list with an empty entry", "Levels/Level_3.json",
                     ReplaceOnce("{\"ref\": \"coffee/a2.coffee.kitchen.1\"}", "null"),
                     "Content 'Levels/Level_3.json': object 'Level_Zone2/Tutorials/CateringTutorial': rule 'the "
                     "side tutorials' lists name their buildings' failed: _restaurants[8] is not set"},
           FaultCase{"a plain pile in the tutorial's place", "Templates/Zone1/TutorialTickets.json",
                     ReplaceOnce("\"_isTutorialBulk\": true", "\"_isTutorialBulk\": false"),
                     "object 'Level_Zone1/Tutorials/MainTutorial/a1.tutorial.tickets': rule 'the main tutorial has its "
                     "buildings, pile and arrows' failed: the pile among its children is not the tutorial pile"},
           FaultCase{
               "a main tutorial in the second airport", "Levels/Level_3.json",
               ReplaceOnce("{\"type\": \"ShopTutorialManager\", ",
                           "{\"type\": \"MainTutorialManager\"}, {\"type\": \"ShopTutorialManager\", "),
               "Content 'Levels/Level_3.json': object 'Level_Zone2/Tutorials/ShopTutorial': rule 'the first airport, "
               "and only it, "
               "has a main tutorial' failed: 1 MainTutorialManager in a level that needs 0"},
           FaultCase{"restaurants without their catering tutorial", "Levels/Level_4.json",
                     ReplaceOnce("\"CateringTutorial\": {\"ref\": \"cateringTutorial\", \"component\": "
                                 "\"CateringTutorialManager\"}",
                                 "\"CateringTutorial\": null"),
                     "Content 'Levels/Level_4.json': object 'Level_Zone3/Env': rule 'a level with restaurants has its "
                     "catering tutorial' failed: CateringTutorial is not set"},
       }) {
    SCOPED_TRACE(c.name);
    // The null planted in the second airport's list keeps the entry's place, so the list does not
    // get shorter. Counting entries would miss it; the rule has to look at each one.
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// Two rows for the screen fade in the main scene, one for its image and one for its state at load.
// Both quote text from Master.json that has to be found first in that file, the second by the
// object's name.
TEST(ContentValidatorTest, APlantedScreenFadeFaultIsReportedWithItsObject) {
  // Stops before the rule's name, since the two rows break different rules of the same object.
  const std::string fade = "Content 'Scenes/Master.json': object 'Crossfade': rule ";
  for (const FaultCase& c : {
           // The image is removed together with the comma behind it, so the component that follows
           // it still stands in a valid list. The quoted colour and raycast flag pick out this
           // image among the others in the scene.
           FaultCase{
               "a fade without its image", "Scenes/Master.json",
               ReplaceOnce("{\"type\": \"Image\", \"fields\": {\"_color\": [0, 0, 0, 1], \"_raycastTarget\": false}},",
                           ""),
               fade + "'the screen fade has its image on its object' failed"},
           FaultCase{"a fade inactive at load", "Scenes/Master.json",
                     ReplaceOnce("\"name\": \"Crossfade\",", "\"name\": \"Crossfade\", \"active\": false,"),
                     fade + "'the screen fade is active at load' failed"},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// The welcome-back popup has one row per airport, and the Go button of each row must lead to that
// row's airport. The table breaks the three ways in which this can go wrong: a wrong target, an
// unknown airport code, and a code used twice.
TEST(ContentValidatorTest, APlantedWelcomeBackFaultIsReportedWithItsObject) {
  // The popup itself, left open: two rows go on to a line under Rows, the third closes the path,
  // because a missing airport has no line of its own to report it.
  const std::string rows = "Content 'Scenes/Master.json': object 'UI/Popups/WelcomeBackPopUp";
  // The codes stand both in the quoted text and in the expected path, where they are the names of
  // the row objects. An edit changes only the data, so the object keeps its old name: the row
  // called ZZ is the one reported for the unknown code QQ.
  for (const FaultCase& c : {
           // Airport YY has index 3 and its button is set to 2, a valid index that belongs to
           // another airport. A range check would accept it, so the rule must compare the button
           // with the row's code. In the last row WW becomes XX, which leaves XX with two rows and
           // WW with none; the case looks for the line about WW.
           FaultCase{"a Go button to another airport", "Scenes/Master.json",
                     ReplaceOnce("\"_airportData\": {\"Name\": \"YY\"}, \"_goButtonAirportIndex\": 3",
                                 "\"_airportData\": {\"Name\": \"YY\"}, \"_goButtonAirportIndex\": 2"),
                     rows + "/Rows/YY': rule 'a welcome-back row's Go travels to its own airport' failed: \"YY\" goes "
                            "to 2, not 3"},
           FaultCase{"a code no airport has", "Scenes/Master.json",
                     ReplaceOnce("{\"Name\": \"ZZ\"}", "{\"Name\": \"QQ\"}"),
                     rows + "/Rows/ZZ': rule 'a welcome-back row names an airport' failed: no airport has the code "
                            "\"QQ\""},
           FaultCase{"an airport twice", "Scenes/Master.json", ReplaceOnce("{\"Name\": \"WW\"}", "{\"Name\": \"XX\"}"),
                     rows + "': rule 'the welcome-back popup has one row per airport' failed: \"WW\" has 0"},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

// Two rows for the league table on the game-over panel. One spoils a number in the panel's
// template, the other an entry in a data file, and both are reported on the same object in the
// main scene, which uses the two of them.
TEST(ContentValidatorTest, APlantedLeagueTableFaultIsReportedWithItsObject) {
  // Stops before the rule's name, as the rows break two different rules.
  const std::string table = "Content 'Scenes/Master.json': object 'UI/GameOverPanel/LeaderboardTable': rule ";
  // Neither edited file is the one in the expected line: the faults are in the panel template and
  // in the flag data, while the report names Master.json, where the table is placed.
  for (const FaultCase& c : {
           // The league's minimum gain rises from 20 to 50 while its maximum stays at 40, so 0 <=
           // min <= max no longer holds. The start of 500 is in order and appears only because the
           // message prints the whole record. The flag row changes the player's entry "row" to
           // "rox"; the list keeps its length, so only a search for that entry can notice.
           FaultCase{"gain bounds the wrong way round", "Templates/Panels/LeaderboardTable.json",
                     ReplaceOnce("\"MINProgressAmount\": 20", "\"MINProgressAmount\": 50"),
                     table + "'a league starts at a position of 1 or more and gains 0 <= min <= max places' failed: "
                             "league 0 \"BRONZE\": start 500, gain 50 to 40"},
           FaultCase{"no flag for the player", "Data/League/CountryFlags.json", ReplaceOnce("\"row\",", "\"rox\","),
                     table + "'the league table's flags have a default flag and the player's \"row\"' failed"},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ValidateContent(WithEdit(c.file, c.edit));
    EXPECT_TRUE(Has(problems, c.expected)) << Joined(problems);
  }
}

}  // namespace
}  // namespace airport::test
