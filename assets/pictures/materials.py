"""The palette, and the filters that turn a flat shape into wood, paper or ink."""

from .svg import downward, effect, tag

VERMILION = "#b3201a"
INK = "#22272a"
SEPIA = "#48260c"
OLD_GOLD = "#d9b062"
CREAM = "#fff3d6"
NIGHT = "#170a05"

GOLD = downward("#fff6cf", (0.4, "#f5d583"), (0.62, "#dba648"), "#f0c871")
BRASS = downward("#f8e3a4", "#c9973f", "#e6c070", "#94651f")
JADE = downward("#8df0c0", (0.45, "#1fb47e"), "#086247")


def blur(amount: float, reach: float = 0.5) -> str:
    return effect(tag("feGaussianBlur", stdDeviation=amount), reach=reach)


def shadow(amount: float, drop: float, colour: str = "#000b") -> str:
    # feDropShadow makes its element vanish in librsvg 2.54.
    return effect(
        tag("feGaussianBlur", in_="SourceAlpha", stdDeviation=amount),
        tag("feOffset", dy=drop, result="shape"),
        tag("feFlood", flood_color=colour),
        tag("feComposite", in2="shape", operator="in"),
        tag("feMerge", tag("feMergeNode"), tag("feMergeNode", in_="SourceGraphic")),
        reach=0.3)


def _noise(frequency: str, octaves: int, seed: int, result: str | None = None) -> str:
    """Opaque grey noise."""
    return (tag("feTurbulence", type="fractalNoise", baseFrequency=frequency, numOctaves=octaves,
                seed=seed)
            + tag("feColorMatrix", values="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 1", result=result))


def _lookup(tables: list[str], result: str | None = None) -> str:
    functions = (tag(f"feFunc{channel}", type="table", tableValues=table)
                 for channel, table in zip("RGB", tables))
    return tag("feComponentTransfer", *functions, result=result)


def _dye(*tones: str) -> str:
    """Maps grey, from black to white, onto the tones, within the element's shape."""
    tables = [" ".join(f"{int(tone[at:at + 2], 16) / 255:.3f}" for tone in tones) for at in (1, 3, 5)]
    return _lookup(tables) + tag("feComposite", in2="SourceAlpha", operator="in")


def wood(*tones: str, rings: float, seed: int) -> str:
    """Growth rings are slow noise folded by a saw-tooth; fibres are noise drawn out along them."""
    return effect(
        _noise(f"{rings / 11:.5f} {rings}", 3, seed),
        _lookup([".3 .55 .7 " * 9] * 3, result="rings"),
        _noise(f"{rings * 0.8:.5f} .55", 2, 9),
        tag("feComposite", in2="rings", operator="arithmetic", k2=0.55, k3=0.45),
        _dye(*tones))


BOXWOOD = wood("#d9a564", "#f3d08e", "#ffedb8", rings=0.035, seed=4)
HONEY = wood("#b47a3a", "#d8a660", "#efc685", rings=0.009, seed=7)
MAPLE = wood("#c98f48", "#e8bb74", "#f9dca0", rings=0.016, seed=12)
ASH = wood("#b5a78f", "#d9ceb8", "#efe7d5", rings=0.016, seed=3)
WALNUT = wood("#1f0d08", "#452414", "#6b3d24", rings=0.008, seed=2)
ROSEWOOD = wood("#3a1a0c", "#66361a", "#8c552c", rings=0.02, seed=5)
EBONY = wood("#190d08", "#2a170e", "#3a2215", rings=0.007, seed=11)
SLATE = wood("#2b2724", "#433d38", "#58514a", rings=0.016, seed=6)
LACQUER = wood("#8a130f", "#b3201a", "#cb3624", rings=0.014, seed=8)

PAPER = effect(
    _noise(".006", 3, 3, result="clouds"),
    _noise(".25 .5", 2, 5),
    tag("feComposite", in2="clouds", operator="arithmetic", k2=0.5, k3=0.5),
    _dye("#dcc79c", "#f3e7c9", "#fffaea"))


def ragged(amount: float, frequency: float = 0.06) -> str:
    """Frays an edge as paper does wet ink."""
    return effect(
        tag("feTurbulence", type="fractalNoise", baseFrequency=frequency, numOctaves=3, seed=2),
        tag("feDisplacementMap", in_="SourceGraphic", scale=amount, xChannelSelector="R",
            yChannelSelector="G"),
        reach=0.1)
