/*
 * Builds the channel line-ups of the backend: a hand-written one of 60 channels, or one computed
 * for a requested size. The hand-written one lives in constant tables where a row's position
 * decides its id, so moving or inserting a row renumbers those after it. Both builders fill a
 * fresh CatalogueData, categories first and channels second, and return it by value. They draw on
 * the same category names and tie a channel to its category by a number that starts at 1.
 */
#include "catalogue.h"

#include <array>

namespace kestrel::demo {

namespace {

// Bits, so one row can combine several. Each of the three offline kinds takes a channel off the
// air by itself; a further kind has to join the mask in sampleCatalogue too, or its channels would
// count as on the air.
enum Flags : unsigned {
    None = 0,
    Featured = 1,
    Offline = 2,
    NotPlayable = 4,
    Dash = 8,
    SilentOffline = 16, // offline, and its play answer gives no message
    CapitalStatus = 32, // offline, listed with the status "Offline"
};

struct Entry
{
    const char *name;
    // One-based position in categoryNames, so 4 means "Kids"; reordering the names moves channels
    // to another theme.
    std::int64_t categoryId;
    const char *description; // empty: none
    unsigned flags;
};

constexpr std::array categoryNames{"News",        "Sports",    "Movies",         "Kids",   "Music",
                                   "Documentary", "Lifestyle", "Science & Tech", "Comedy", "World"};
// After the themed categories: one nobody has filled yet.
constexpr const char *kEmptyCategory = "Radio";
// The category whose icon address answers 404, as a server with a missing file would.
constexpr std::int64_t kCategoryWithoutIcon = 10;

// The size is spelled out, so a new row needs a new count: too many rows do not compile, too few
// leave trailing entries whose name is a null pointer. "Silver Reel Classics" is the fourteenth
// row and so becomes channel 14, the one DASH channel here.
constexpr std::array<Entry, 60> entries{{
    {"Harbor News 24", 1, "Round-the-clock headlines, live briefings and breaking stories from the coast and beyond.",
     Featured},
    {"Meridian World Report", 1, "International correspondents on the day's biggest stories, every hour on the hour.",
     None},
    {"Capital Morning Desk", 1, "Politics, markets and the weather to start your day, with a pot of coffee on the set.",
     None},
    {"Northgate Business", 1, "Markets, earnings and interviews with the people who run them.", None},
    {"Civic Weather Network", 1, "Local forecasts every ten minutes and storm tracking when it matters.", None},
    {"Lantern Headline", 1, "Late-night headlines and long-form interviews.", SilentOffline},
    {"Summit Sports One", 2, "Live football, tennis and athletics with studio analysis before and after the action.",
     Featured},
    {"Redline Motor TV", 2, "Touring cars, rally stages and the paddock stories behind them.", None},
    {"Fieldhouse Football", 2, "Every goal from the regional leagues, plus the weekly tactics show.", None},
    {"Courtside Hoops", 2, "Basketball from tip-off to the final buzzer.", None},
    {"Greenway Golf", 2, "Tournament coverage and swing lessons from the practice range.", NotPlayable},
    {"Tideline Surf & Sail", 2, "Surf contests, regattas and the forecast for the next big swell.", CapitalStatus},
    {"Northwind Cinema", 3, "Blockbusters and crowd favourites, uncut and without interruptions.", Featured},
    {"Silver Reel Classics", 3, "Black-and-white treasures and technicolor epics from the golden age.", Dash},
    {"Midnight Matinee", 3, "Cult films and creature features after dark.", None},
    {"Starlight Premiere", 3, "A new premiere every Friday night, with the cast on the red carpet.", None},
    {"Backlot Action", 3, "Car chases, heists and explosions, back to back.", None},
    {"Velvet Drama", 3, "Award-winning dramas and period pieces.", Offline},
    {"Puddle Jump Kids", 4, "Songs, stories and cartoons for the under-fives.", Featured},
    {"Little Comet", 4, "Space adventures and science experiments for curious kids.", None},
    {"Toybox Tales", 4, "Stop-motion stories from a toy shop that comes alive at night.", None},
    {"Brightside Cartoons", 4, "Saturday-morning cartoons, every day of the week.", None},
    {"Junior Explorers", 4, "Young presenters visit farms, museums and mountain tops.", None},
    {"Lullaby Lane", 4, "Gentle music and bedtime stories.", Offline},
    {"Amp Rock Live", 5, "Concerts, festival sets and the loudest music videos on air.", Featured},
    {"Blue Note Lounge", 5, "Jazz standards and smoky late-night sessions.", None},
    {"Vinyl Vault", 5, "Rare recordings and the stories of the albums that shaped pop.", None},
    {"Pulse Dance", 5, "Club mixes and dance charts, non-stop.", None},
    {"Folk Road", 5, "Acoustic sessions recorded in kitchens, barns and village halls.", None},
    {"Aria Classical", 5, "Orchestras, operas and recitals from the great concert halls.", None},
    {"Wild Horizon", 6, "Wildlife films from the savannah to the polar ice.", Featured},
    {"Deep Current", 6, "Ocean science and the creatures of the deep sea.", None},
    {"Timeline History", 6, "Empires, inventions and the people who changed the world.", None},
    {"Les Routes du Monde : carnets de voyage, marchés de nuit et plages cachées", 6,
     "Road trips, night markets and hidden beaches, told in French.", None},
    {"Earth Atlas", 6, "Volcanoes, glaciers and the forces that shape the planet.", None},
    {"Hidden Cities: Tunnels, Lost Towns and the Secret Architecture Beneath Our Streets", 6,
     "Underground tunnels, lost towns and secret architecture.", None},
    {"Hearth Kitchen", 7, "Home cooking, baking contests and recipes from grandmothers everywhere.", None},
    {"Bloom Garden", 7, "Seasonal planting, allotments and garden makeovers.", None},
    {"Homestead Makeover", 7, "Renovation projects from the first wall down to the last coat of paint.", None},
    {"Style Avenue", 7, "Fashion weeks, street style and wardrobe tips.", None},
    {"Wellness Daily", 7, "Yoga, mindfulness and healthy habits for every day.", None},
    {"The Weekend Angler's Almanac of Rivers, Lakes and the Open Sea", 7,
     "Fishing trips on rivers, lakes and the open sea.", None},
    {"Quantum Lab", 8, "Big questions in physics explained with small experiments.", Featured},
    {"Circuit Review", 8, "Gadget reviews, teardowns and the week in technology.", None},
    {"Stargazer Space", 8, "Launches, telescopes and the night sky this month.", None},
    {"Future Works", 8, "Engineers and inventors building tomorrow's machines.", None},
    {"Byte Size", 8, "", None},
    {"Mechanica", 8, "Factories, assembly lines and how everyday things are made.", NotPlayable},
    {"Giggle Box", 9, "Panel shows, pranks and the funniest clips of the week.", None},
    {"Laugh Track Live", 9, "Live comedy from clubs across the country.", None},
    {"Standup Central", 9, "Full stand-up specials from rising stars and old hands.", None},
    {"Sketch Factory", 9, "Sketch shows old and new.", None},
    {"Sitcom Rewind", 9, "The sitcoms everybody grew up with.", NotPlayable},
    {"Punchline TV", 9, "", None},
    {"Atlas International", 10, "News and culture from five continents, in English.", Featured},
    {"Télé Rive Gauche", 10, "Cinéma d'auteur, débats et la vie des cafés de la rive gauche.", None},
    {"قمر دراما", 10, "مسلسلات عربية ودراما عائلية من كل أنحاء المنطقة.", None},
    {"الصحراء مباشر", 10, "موسيقى وحكايات من الصحراء والمدن على أطرافها.", None},
    {"Pacific Rim Today", 10, "The day's news from the Pacific coast.", None},
    {"Écran des Alpes", 10, "Météo de montagne, musique traditionnelle et fêtes de village.", None},
}};

} // namespace

// Gives 11 categories and 60 channels. What a row says nothing about keeps the default that
// Channel starts with.
CatalogueData sampleCatalogue()
{
    CatalogueData data;
    for (std::size_t i = 0; i < categoryNames.size(); ++i) {
        const auto id = static_cast<std::int64_t>(i + 1);
        data.categories.push_back({id, categoryNames[i], id == kCategoryWithoutIcon});
    }
    // Takes the id after the last theme, 10 + 1 = 11. No row in entries uses 11, which is what
    // keeps this category empty.
    data.categories.push_back({static_cast<std::int64_t>(categoryNames.size() + 1), kEmptyCategory});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto &entry = entries[i];
        Channel channel;
        channel.id = static_cast<std::int64_t>(i + 1);
        channel.name = entry.name;
        channel.description = entry.description;
        channel.categoryId = entry.categoryId;
        // A row carries just one offline kind, so all three bits are tested. The mask is 2 + 16 +
        // 32 = 50, and "Lantern Headline" with 16 gives 16 & 50 = 16, hence offline.
        channel.offline = (entry.flags & (Offline | SilentOffline | CapitalStatus)) != 0;
        channel.playable = (entry.flags & NotPlayable) == 0;
        channel.featured = (entry.flags & Featured) != 0;
        channel.dash = (entry.flags & Dash) != 0;
        // The mask above has already made the channel offline; emptying the message is what leaves
        // its play answer without one.
        if (entry.flags & SilentOffline) {
            channel.offlineMessage.clear();
        }
        if (entry.flags & CapitalStatus) {
            channel.statusText = "Offline";
        }
        data.channels.push_back(std::move(channel));
    }
    return data;
}

// Gives the channels the ids 1 to `count`, and the same count gives the same catalogue, as nothing
// is random. A count of 0 gives empty lists; a negative one is not allowed, because the cast for
// reserve would turn it into an enormous size.
CatalogueData generatedCatalogue(std::int64_t count)
{
    static constexpr std::array words{"Harbor", "Summit",  "Meridian", "Northwind", "Silver", "Comet",  "Amber",
                                      "Cedar",  "Lantern", "Tideline", "Granite",   "Willow", "Falcon", "Aurora"};
    // The sample's themes in turn, numbered from their second round on: "News", ..., "World", "News 2", ...
    const auto theme = [](std::int64_t categoryId) {
        // Ids start at 1, so 1 comes off before the remainder: category 10 gives 9 % 10 = 9,
        // "World", and category 12 gives 11 % 10 = 1, "Sports".
        return categoryNames[static_cast<std::size_t>(categoryId - 1) % categoryNames.size()];
    };
    CatalogueData data;
    // Rounds up so that a last, partly filled category gets its entry too; without it the lookup
    // by channel.categoryId below would run past the end.
    const auto categories = (count + kGeneratedCategorySize - 1) / kGeneratedCategorySize;
    for (std::int64_t id = 1; id <= categories; ++id) {
        // Category 10 gives 9 / 10 + 1 = 1 and stays "World"; category 12 gives 11 / 10 + 1 = 2
        // and becomes "Sports 2".
        const auto round = (id - 1) / static_cast<std::int64_t>(categoryNames.size()) + 1;
        data.categories.push_back({id, std::string(theme(id)) + (round > 1 ? " " + std::to_string(round) : "")});
    }
    data.channels.reserve(static_cast<std::size_t>(count));
    for (std::int64_t id = 1; id <= count; ++id) {
        Channel channel;
        channel.id = id;
        channel.categoryId = (id - 1) / kGeneratedCategorySize + 1;
        // The reference stays valid because this loop adds to channels and leaves categories
        // alone.
        const auto &categoryName = data.categories[static_cast<std::size_t>(channel.categoryId - 1)].name;
        // Uses the bare theme, while the description has the numbered category name. Channel 1
        // takes words[1] and becomes "Summit News 1"; channel 14 wraps round to words[0],
        // "Harbor". The id at the end keeps the names distinct.
        channel.name = std::string(words[static_cast<std::size_t>(id) % words.size()]) + " " + theme(channel.categoryId)
            + " " + std::to_string(id);
        channel.description = "Channel " + std::to_string(id) + " of the generated line-up, in " + categoryName + ".";
        // The special cases recur at fixed distances: offline at 97, 194 and so on, not playable
        // at 89, 178 and so on, featured at 1, 51, 101. As 97 and 89 are primes, no channel before
        // 8633 is both offline and unplayable.
        channel.offline = id % 97 == 0;
        channel.playable = id % 89 != 0;
        channel.featured = id % 50 == 1;
        // The same id as the sample's DASH channel; it exists once `count` reaches 14.
        channel.dash = id == 14;
        data.channels.push_back(std::move(channel));
    }
    return data;
}

} // namespace kestrel::demo
