# bash completion of dirkomat-cli: its subcommands, each one's options, and file names where a
# file is asked for (drill files, diameters, racks, profiles, copper layers).
_dirkomat_cli() {
    local cur prev words cword
    _init_completion || return

    local prikazy="info convert order check panel fit pins rack-log gcode copper help"
    local spolecne="--dri --slot-cusp --format --help"
    local volby=""
    case "${words[1]}" in
    info) volby="--json --profile --rack --material $spolecne" ;;
    convert) volby="-o --output $spolecne" ;;
    order) volby="-o --output --sort --nearest --shorten --rack --material --profile $spolecne" ;;
    check) volby="--gap --json $spolecne" ;;
    panel) volby="-o --output --rows --cols --step-x --step-y --rotate $spolecne" ;;
    fit) volby="-o --output --ref --tolerance $spolecne" ;;
    pins) volby="-o --output --axis --at --distance --drill $spolecne" ;;
    rack-log) volby="--rack --material --again $spolecne" ;;
    gcode) volby="-o --output --post --gcode-profile --per-tool --rack --material --nearest --shorten --profile $spolecne" ;;
    copper) volby="--gerber --top --bottom --min-ring --side --plating --json --align -o --output $spolecne" ;;
    esac

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$prikazy --help --version" -- "$cur"))
        return
    fi
    if [[ ${words[1]} == help ]]; then
        [[ $cword -eq 2 ]] && COMPREPLY=($(compgen -W "${prikazy% help}" -- "$cur"))
        return
    fi

    case "$prev" in
    -o | --output)
        if [[ ${words[1]} == gcode ]]; then
            _filedir '@(nc|NC|ngc|NGC|gcode|GCODE|tap|TAP)'
        else
            _filedir '@(mer|MER|dri|DRI|drl|DRL|xln|XLN|exc|EXC)'
        fi
        return
        ;;
    --post)
        COMPREPLY=($(compgen -W "grbl linuxcnc marlin mach3" -- "$cur"))
        return
        ;;
    --dri)
        _filedir '@(dri|DRI)'
        return
        ;;
    --rack | --profile | --gcode-profile)
        _filedir
        return
        ;;
    --axis)
        COMPREPLY=($(compgen -W "x y" -- "$cur"))
        return
        ;;
    --gerber | --top | --bottom)
        _filedir '@(gbr|GBR|ger|GER|gtl|GTL|gbl|GBL|cmp|CMP|sol|SOL|pho|PHO|art|ART|gdo|GDO|top|TOP|Top|bot|BOT|Bot)'
        return
        ;;
    --side)
        COMPREPLY=($(compgen -W "top bottom both" -- "$cur"))
        return
        ;;
    --plating)
        COMPREPLY=($(compgen -W "plated non-plated" -- "$cur"))
        return
        ;;
    --material)
        COMPREPLY=($(compgen -W "FR4 PTFE" -- "$cur"))
        return
        ;;
    --format)
        COMPREPLY=($(compgen -W "inch,lz,2.5 inch,tz,2.4 mm,lz,3.3 mm,tz,3.3" -- "$cur"))
        return
        ;;
    --gap | --min-ring | --slot-cusp | --rows | --cols | --step-x | --step-y | --ref | --tolerance | --at | --distance | --drill)
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$volby" -- "$cur"))
        return
    fi
    _filedir '@(mer|MER|drl|DRL|drd|DRD|xln|XLN|exc|EXC|cnc|CNC|nc|NC)'
} &&
    complete -F _dirkomat_cli dirkomat-cli
