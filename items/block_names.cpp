/*
 * Turns a block value into the name to show for it. Built-in kinds are read from a fixed table in
 * which the row number is the block value, while kinds from FIRST_MOD_BLOCK upward are read from
 * the growing list g_dynBlockNames. blockName picks between the two and answers with an empty text
 * for a value that neither covers. Nothing but position ties a row to its block, and the numbers
 * beside the rows are comments the compiler does not check. A row inserted in the middle would
 * therefore shift the name of every block after it.
 */
#include "items/inventory.h"

// Display names of the built-in block kinds, indexed by block value.
const char* const Inventory::BLOCK_NAMES[BUILTIN_BLOCK_COUNT] = {
    "Air", // 0
    "Stone", // 1
    "Dirt", // 2
    "Grass", // 3
    "Water", // 4
    "Sand", // 5
    "Wood", // 6
    "Leaves", // 7
    "Flower Red", // 8
    "Flower Yellow", // 9
    "Tall Grass", // 10
    "Red Sand", // 11
    "Cactus", // 12
    "Sandstone", // 13
    "Snow", // 14
    "Tundra Grass", // 15
    "Spruce Log", // 16
    "Spruce Leaves", // 17
    "Fir Wood", // 18
    "Fir Leaves", // 19
    "Tundra Rock", // 20
    "Tropical Sand", // 21
    "Red Sandstone", // 22
    "Marble Red", // 23
    "Marble White", // 24
    "Alabaster", // 25
    "Ocean Mud", // 26
    "Coral Blue", // 27
    "Coral Orange", // 28
    "Coral Pink", // 29
    "Coal Ore", // 30
    "Iron Ore", // 31
    "Copper Ore", // 32
    "Gold Ore", // 33
    "Mithril Ore", // 34
    "Adamantite Ore", // 35
    "Runite Ore", // 36
    "Diamond Ore", // 37
    "Emerald Ore", // 38
    "Ruby Ore", // 39
    "Sapphire Ore", // 40
    "Amethyst Ore", // 41
    "Opal Ore", // 42
    "Topaz Ore", // 43
    "Obsidian", // 44
    "Birch Log", // 45
    "Birch Leaves", // 46
    "Cherry Log", // 47
    "Cherry Leaves", // 48
    "Dark Oak Log", // 49
    "Dark Oak Leaves", // 50
    "Maple Log", // 51
    "Maple Leaves", // 52
    "Palm Log", // 53
    "Palm Leaves", // 54
    "Redwood Log", // 55
    "Redwood Leaves", // 56
    "Willow Log", // 57
    "Willow Leaves", // 58
    "Magic Log", // 59
    "Magic Leaves", // 60
    "Dead Log", // 61
    "Dead Leaves", // 62
    "Gravel", // 63
    "Cobblestone", // 64
    "Mossy Cobblestone", // 65
    "Stone Bricks", // 66
    "Chiseled Stone", // 67
    "Smooth Stone", // 68
    "Bricks", // 69
    "Canyon Rock", // 70
    "Mountain Rock", // 71
    "Mountain Snow", // 72
    "Volcanic Rock", // 73
    "Lava Rock", // 74
    "Lava", // 75
    "Ice", // 76
    "River Stones", // 77
    "Terracotta", // 78
    "Swamp Mud", // 79
    "Swamp Water", // 80
    "Skyland Stone", // 81
    "Skyland Grass", // 82
    "Jungle Grass", // 83
    "Tropical Grass", // 84
    "Glass", // 85
    "Glass Clear", // 86
    "Oak Planks", // 87
    "Planks", // 88
    "Birch Planks", // 89
    "Cherry Planks", // 90
    "Dark Oak Planks", // 91
    "Fir Planks", // 92
    "Jungle Planks", // 93
    "Maple Planks", // 94
    "Magic Planks", // 95
    "Palm Planks", // 96
    "Redwood Planks", // 97
    "Spruce Planks", // 98
    "Willow Planks", // 99
    "Dead Planks", // 100
    "Oak Leaves", // 101
    "Jungle Leaves", // 102
    "Apple Leaves", // 103
    "Mossy Oak Leaves", // 104
    "Bush", // 105
    "Desert Bush", // 106
    "Dead Bush", // 107
    "Fern", // 108
    "Vine", // 109
    "Flower Blue", // 110
    "Desert Flower", // 111
    "Desert Flower Orange", // 112
    "Desert Flower Red", // 113
    "Desert Flower Yellow", // 114
    "Mushroom Brown", // 115
    "Mushroom Red", // 116
    "Bamboo", // 117
    "Moss Patch", // 118
    "Pumpkin", // 119
    "Mossy Log", // 120
    "Mossy Wood", // 121
    "Mossy Dark Wood", // 122
    "Mossy Dead Wood", // 123
    "Mossy Magic Wood", // 124
    "Mossy Palm Wood", // 125
    "Mossy Redwood", // 126
    "Mossy Spruce Log", // 127
    "Mossy Willow", // 128
    "Iron Block", // 129
    "Iron Bricks", // 130
    "Copper Block", // 131
    "Copper Bricks", // 132
    "Gold Block", // 133
    "Gold Bricks", // 134
    "Mithril Block", // 135
    "Mithril Bricks", // 136
    "Adamantite Block", // 137
    "Adamantite Bricks", // 138
    "Runite Block", // 139
    "Runite Bricks", // 140
    "Diamond Block", // 141
    "Coral Green", // 142
    "Coral Purple", // 143
    "Coral Yellow", // 144
    "Crystal Blue", // 145
    "Crystal Gold", // 146
    "Crystal Green", // 147
    "Crystal Purple", // 148
    "Crystal Red", // 149
    "Crystal Wall", // 150
    "Marble Pillar", // 151
    "Alabaster Pillar", // 152
    "Marble Black", // 153
    "Marble Black Pillar", // 154
    "Marble Black Decor", // 155
    "Marble Blue", // 156
    "Marble Blue Pillar", // 157
    "Marble Blue Decor", // 158
    "Marble Green", // 159
    "Marble Green Pillar", // 160
    "Marble Green Decor", // 161
    "Marble Pink", // 162
    "Marble Pink Pillar", // 163
    "Marble Pink Decor", // 164
    "Marble Red Pillar", // 165
    "Marble Red Decor", // 166
    "Marble White Pillar", // 167
    "Marble White Decor", // 168
    "Wool", // 169
    "Wool White", // 170
    "Wool Black", // 171
    "Wool Gray", // 172
    "Wool Red", // 173
    "Wool Orange", // 174
    "Wool Yellow", // 175
    "Wool Lime", // 176
    "Wool Green", // 177
    "Wool Cyan", // 178
    "Wool Blue", // 179
    "Wool Purple", // 180
    "Wool Magenta", // 181
    "Wool Pink", // 182
    "Wool Brown", // 183
    "TNT", // 184
    "Chest", // 185
    "Copper Wire", // 186
    "Copper Wire Lit", // 187
    "Copper Lamp", // 188
    "Copper Lamp Lit", // 189
    "Copper Torch", // 190
    "Trigger Block", // 191
    "Computer Block", // 192
    "Lever Block", // 193
    "Button Block", // 194
    "Lilypad", // 195
    "Rose Bush", // 196
    "Crafting Table", // 197
    "Furnace", // 198
    "Bookshelf", // 199
    "Anvil", // 200
    "Cauldron", // 201
    "Lamp", // 202
    "Scaffolding", // 203
    "Hover Block", // 204
    "Jump Pad", // 205
    "Portal A", // 206
    "Portal B", // 207
    "Gateway Block", // 208
    "Fish Bowl", // 209
    "Torch", // 210
    "Fence", // 211
    "Table", // 212
    "Chair", // 213
    "Bed", // 214
    "Warp Portal A", // 215
    "Warp Portal B", // 216
    "Strawberry", // 217
    "Diamond", // 218
    "Emerald", // 219
    "Ruby", // 220
    "Sapphire", // 221
    "Amethyst", // 222
    "Opal", // 223
    "Topaz", // 224
    "Ant Egg", // 225
    "Bear Egg", // 226
    "Bear Cub Egg", // 227
    "Beaver Egg", // 228
    "Bee Egg", // 229
    "Bird Egg", // 230
    "Bunny Egg", // 231
    "Cat Egg", // 232
    "Chipmunk Egg", // 233
    "Clownfish Egg", // 234
    "Crab Egg", // 235
    "Crow Egg", // 236
    "Dingo Egg", // 237
    "Dragon Egg", // 238
    "Fish Egg", // 239
    "Giant Bee Egg", // 240
    "Goat Egg", // 241
    "Goldfish Egg", // 242
    "Horse Egg", // 243
    "Kangaroo Egg", // 244
    "Pig Egg", // 245
    "Raccoon Egg", // 246
    "Shark Egg", // 247
    "Sheep Egg", // 248
    "Snowman Egg", // 249
    "Squirrel Egg", // 250
    "Zip Folder", // 251
    "Satellite Receiver", // 252
    "Handycam", // 253
    "Camera", // 254
    "Door", // 255
    "Door Unique", // 256
    "Ladder", // 257
    "Ladder Unique", // 258
    "Sign Standing", // 259
    "Sign Wall", // 260
    "Rail", // 261
    "Powered Rail", // 262
    "Powered Rail On", // 263
    "Rail Bend NE", // 264
    "Rail Bend NW", // 265
    "Rail Bend SE", // 266
    "Rail Bend SW", // 267
    "Bank", // 268
    "Grand Exchange", // 269
    "Apple", // 270
    "Bucket", // 271
    "Fire Striker", // 272
    "Ice Shard", // 273
    "Jet Pad", // 274
    "Oak Stairs", // 275
    "Iron Scaffolding", // 276
    "Surf Ramp", // 277
    "Furnace Front", // 278
    "Furnace Front Lit", // 279
    "Furnace Side", // 280
    "Clownfish", // 281
    "Ice Sheet Ice", // 282
    "Wood Top", // 283
    "Magic Wood Top", // 284
    "Bed Unique", // 285
    "Bookshelf Unique", // 286
    "Chair Unique", // 287
    "Fence Unique", // 288
    "Table Unique", // 289
    "Torch Unique", // 290
    "Mossy Cobble Unique", // 291
    "Marble Slab", // 292
    "Alabaster Slab", // 293
    "Shop Chest", // 294
    "Cinema Camera", // 295
    "Dark Willow Log", // 296
    "Dark Willow Leaves", // 297
    "Cluster Log", // 298
    "Cluster Leaves", // 299
    "Fire", // 300
    "Pineapple", // 301
    "Coconut", // 302
    "Billboard", // 303
    "Action Block", // 304
    "Stony Dirt", // 305
    "Stony Grass", // 306
    "Shelly Sand", // 307
    "Shelly Tropical Sand", // 308
    "Fortress Wall", // 309
    "Fortress Pillar", // 310
    "Fortress Decor", // 311
    "Iron Bars", // 312
    "Dungeon Brick", // 313
    "", // 314
    "Raspberry Bush", // 315
    "Blueberry Bush", // 316
    "Tundra Flower Blue", // 317
    "Manta Ray Egg", // 318
    "Stingray Egg", // 319
    "Snail Egg", // 320
    "Starfish Egg", // 321
    "Sunfish Egg", // 322
    "Penguin Egg", // 323
    "Seal Egg", // 324
    "Lever Active", // 325
    "Guild Chest", // 326
    "Guild Table", // 327
    "Farm Land", // 328
    "Wheat", // 329
    "Wheat", // 330
    "Wheat", // 331
    "Wheat", // 332
    "Carrot", // 333
    "Carrot", // 334
    "Carrot", // 335
    "Potato", // 336
    "Potato", // 337
    "Potato", // 338
    "Campfire", // 339
    "Grave Marker", // 340
    "Spell Forge", // 341
    "Strontium Aluminate", // 342
    "Oracle Terminal", // 343
    "Server Rack", // 344
    "Script Terminal", // 345
    "Television", // 346
    "Exhibit Diorama", // 347
    "Arcade Cabinet", // 348
    "Game Cartridge", // 349
    "Vacuum Tube", // 350
    "Mechanical Relay", // 351
    "Wireless Transmitter", // 352
    "Wireless Receiver", // 353
    "Mechanical Relay On", // 354
    "Display Case", // 355
    "Shared Chest", // 356
    "Pressure Plate", // 357
    "Pressure Plate Down", // 358
    "Portcullis", // 359
    "Portcullis Open", // 360
    "Home Deed", // 361
    "Satellite Uplink", // 362
    "Amethyst Cluster", // 363
    "Giant Mushroom Cap", // 364
    "Giant Mushroom Stem", // 365
    "Bio Moss", // 366
    "Obsidian Spike", // 367
    "Coffee Bush", // 368
    "Chocobean Log", // 369
    "Chocobean Leaves", // 370
    "Arrow Dispenser", // 371
    "Vent Grate", // 372
    "Trap Lever", // 373
    "Foundation", // 374
    "Swinging Blade", // 375
    "Lava Drain", // 376
    "Kelp", // 377
    "Seagrass", // 378
    "Abyssal Stone", // 379
    "Hydrothermal Vent", // 380
    "Runite Ore Glowing", // 381
    "Fireplace", // 382
    "Trade Post", // 383
    "Cannon", // 384
    "Catapult", // 385
    "Arrow Slit", // 386
    "Flood Trigger Plate", // 387
    "Mirror Block", // 388
    "Beam Emitter", // 389
    "Beam Target", // 390
    "Fish Tank", // 391
    "Leaderboard Dock", // 392
    "Trophy Block", // 393
    "Fish Contest Board", // 394
    "Territory Obelisk", // 395
    "Territory Gate", // 396
};

// Gives a pointer to text held elsewhere, so the caller must not free it. A name does not identify
// a block: 329 to 332 are all "Wheat", 333 to 335 all "Carrot" and 336 to 338 all "Potato", so a
// search by name could not tell these values apart. An empty result does not prove that a value is
// unknown either, because row 314 is itself an empty text. Code that needs to know whether a block
// exists has to test the value, not the name.
const char* blockName(BlockType b) {
    // The strict comparison keeps the index inside the table, whose size is the same constant.
    // Value 30, for example, reads row 30 and gives "Coal Ore". The rows run from 0 to 396, so a
    // new built-in kind needs the constant and the table to grow together, with the new name at
    // the row of its value. The language rejects more rows than the constant allows, but accepts
    // fewer and fills the rest with null pointers, which this line would hand to the caller as
    // they are.
    if (b < BUILTIN_BLOCK_COUNT) return Inventory::BLOCK_NAMES[b];
    // Mod blocks are numbered from FIRST_MOD_BLOCK, so the subtraction gives their place in the
    // list: FIRST_MOD_BLOCK itself is entry 0 and FIRST_MOD_BLOCK + 2 is entry 2. The value is
    // widened to size_t first, which makes the arithmetic unsigned. A value past the built-in
    // kinds but below FIRST_MOD_BLOCK thus wraps round to a huge index instead of a negative one;
    // one below the start becomes the largest size_t. No separate lower bound is needed, because
    // the size test that follows turns such an index away.
    size_t i = static_cast<size_t>(b) - FIRST_MOD_BLOCK;
    // Catches both a mod value with no name in the list and the wrapped index from the line above;
    // with an empty list no index passes. The pointer returned belongs to the string inside
    // g_dynBlockNames, so it holds only as long as that entry is neither changed nor moved, which
    // adding names to the list can do. A caller that keeps a name for longer should copy the text.
    // Names from the built-in table do not have this limit, as literals last for the whole run.
    if (i < g_dynBlockNames.size()) return g_dynBlockNames[i].c_str();
    // An empty literal rather than null, so a caller can print or measure the result for an
    // unknown value without a test of its own.
    return "";
}
