"""Every word drawn on the screen pictures, in English and Spanish.

Screens that exist in both languages look their captions up here by key, so
the two pictures are drawn from one description and cannot drift apart.
Markup: **bold**, !!crimson!!, ^{superscript}; a newline forces a line break.
"""

CAPTIONS = {
    # renal data entry (M01)
    "m01.kicker": ("RENAL FUNCTION", "FUNCIÓN RENAL"),
    "m01.title": ("PATIENT DATA", "DATOS DEL PACIENTE"),
    "m01.age": ("Age", "Edad"),
    "m01.age.unit": ("years", "años"),
    "m01.weight": ("Weight", "Peso"),
    "m01.weight.unit": ("kg", "kg"),
    "m01.height": ("Height", "Estatura"),
    "m01.height.unit": ("metres", "metros"),
    "m01.urea": ("Urea", "Urea"),
    "m01.urea.unit": ("mg/dL", "mg/dL"),
    "m01.scr": ("Serum\nCreatinine", "Creatinina\nsérica"),
    "m01.scr.unit": ("mg/dL", "mg/dL"),
    "m01.scys": ("Serum\nCystatin C", "Cistatina C\nsérica"),
    "m01.scys.unit": ("mg/L", "mg/L"),
    "m01.alb": ("Albumin", "Albúmina"),
    "m01.alb.unit": ("g/dL", "g/dL"),
    "m01.albu": ("Albuminuria", "Albuminuria"),
    "m01.albu.unit": ("µg/mL = mg/L", "µg/mL = mg/L"),
    "m01.ucr": ("Urine\nCreatinine", "Creatinina\nen orina"),
    "m01.ucr.unit": ("mg/dL", "mg/dL"),
    "m01.ca": ("Calcium", "Calcio"),
    "m01.ca.unit": ("mg/dL", "mg/dL"),
    "m01.whole": ("Whole", "Enteros"),
    "m01.decimals": ("Decimals", "Decimales"),
    "m01.afro": ("Afro-American", "Afroamericano"),
    "m01.sex": ("Sex", "Sexo"),
    "m01.defaults": ("Default", "Por defecto"),
    "m01.calculate": ("CALCULATE", "CALCULAR"),

    # renal results (M02)
    "m02.kicker": ("RENAL FUNCTION", "FUNCIÓN RENAL"),
    "m02.title": ("RESULTS", "RESULTADOS"),
    "m02.screening": ("SCREENING ALGORITHM", "ALGORITMO DE CRIBADO"),
    "m02.stage": ("CKD STAGE", "ESTADIO ERC"),
    "m02.kdigo": ("KDIGO 2012", "KDIGO 2012"),
    "m02.S01": ("B.M.I", "I.M.C"),
    "m02.S03": ("Body Surface (BS)", "Superficie Corporal (SC)"),
    "m02.S10": ("CKD-EPI Creat. Cystatin", "CKD-EPI Creat. Cistatina"),
    "m02.S04": ("MDRD-4", "MDRD-4"),
    "m02.S07": ("MDRD-4 IDMS", "MDRD-4 IDMS"),
    "m02.S05": ("Cockcroft Gault", "Cockcroft Gault"),
    "m02.S02": ("Cockcroft-Gault BS Corrected", "Cockcroft-Gault Corregido SC"),
    "m02.S11": ("CKD-EPI Eq. Cystatin C", "CKD-EPI Ec. Cistatina C"),
    "m02.S06": ("MDRD-6", "MDRD-6"),
    "m02.S12": ("Corrected Ca by Albumin", "Ca corregido por Albúmina"),
    # the equation that stages the patient is named by the program over the eGFR
    "m02.S08": ("eGFR", "FGe"),
    "m02.switch": ("Switch equation  ⇄", "Cambiar ecuación  ⇄"),
    "m02.S09": ("Album./Creat. Urine", "Albúm./Creat. Orina"),
    "m02.slider": ("Set the ratio by hand (mg/g)", "Ajuste manual del cociente (mg/g)"),

    # organ check list (M03)
    "m03.title": ("FABRY CHECK LIST", "AFECTACIÓN ORGÁNICA EN LA ENFERMEDAD DE FABRY"),
    "m03.subtitle": ("Mark the affected organs", "Marque los órganos afectados"),
    "m03.eye": ("EYE", "OJOS"),
    "m03.brain": ("BRAIN", "CEREBRO"),
    "m03.heart": ("HEART", "CORAZÓN"),
    "m03.ear": ("EAR", "OÍDO"),
    "m03.kidney": ("KIDNEY", "RIÑÓN"),
    "m03.pain": ("PAIN", "DOLOR"),
    "m03.skin": ("SKIN", "PIEL"),
    "m03.digestive": ("DIGESTIVE", "DIGESTIVO"),
    "m03.results": ("SELECTION OF RESULTS", "SELECCIÓN DE RESULTADOS"),

    # main menu (M04)
    "m04.checklist": ("FABRY\nCHECK LIST", "AFECTACIÓN ORGÁNICA EN LA ENFERMEDAD DE FABRY"),
    "m04.manifestations": ("CLINICAL MANIFESTATIONS", "MANIFESTACIONES CLÍNICAS"),
    "m04.followup": ("FOLLOW UP", "SEGUIMIENTO"),
    "m04.genetics": ("GENETICS", "GENÉTICA"),
    "m04.references": ("REFERENCES", "REFERENCIAS"),

    # organ results (M06)
    "m06.title": ("FABRY Repercussion Checkpoints", "Afectación orgánica en la Enfermedad de Fabry"),

    # screening flowchart (M07)
    "m07.title": ("Flowchart for Screening", "Algoritmo de cribado"),
    "m07.subtitle": ("(FD in CKD Patients)", "(EF en pacientes con ERC)"),
    "m07.egfr": ("eGFR", "FGe"),
    "m07.egfr.unit": ("mL/min/1.73 m²", "mL/min/1,73 m²"),
    "m07.acr": ("Album./Creat.", "Albúm./Creat."),
    "m07.acr.unit": ("mg/g", "mg/g"),
    # the threshold and its unit stay on one line (no-break spaces)
    "m07.entry": ("**Unexplained CKD**\n(albuminuria/proteinuria or\n"
                  "eGFR\u00a0<\u00a090\u00a0mL/min/1.73\u00a0m²)",
                  "**ERC no filiada**\n(albuminuria/proteinuria o\n"
                  "FGe\u00a0<\u00a090\u00a0mL/min/1,73\u00a0m²)"),
    "m07.anamnesis": ("**Thorough anamnesis:** hypohidrosis, heat/cold intolerance, acroparesthesia, "
                      "family history; clinical examination for angiokeratoma",
                      "**Anamnesis exhaustiva:** hipohidrosis, intolerancia al calor/frío, "
                      "acroparestesias, antecedentes familiares; exploración física en busca de "
                      "angioqueratomas"),
    "m07.consent": ("**Patient information and informed consent**",
                    "**Información al paciente y consentimiento informado**"),
    "m07.male": ("**Male <50 years**", "**Varón <50 años**"),
    "m07.agala": ("**αGalA measurement**", "**Determinación de αGalA**"),
    "m07.low": ("**If low αGalA**", "**Si αGalA baja**"),
    "m07.female": ("**Female:** any age and clinical symptoms",
                   "**Mujer:** cualquier edad y síntomas clínicos"),
    "m07.gla": ("**GLA Sequencing**", "**Secuenciación de GLA**"),
    "m07.note": ("αGalA: alpha-galactosidase A activity\nGLA: alpha-galactosidase A gene",
                 "αGalA: actividad de alfa-galactosidasa A\nGLA: gen de la alfa-galactosidasa A"),

    # clinical manifestations menu (M09)
    "m09.title": ("CLINICAL MANIFESTATIONS", "MANIFESTACIONES CLÍNICAS"),
    "m09.subtitle": ("Fabry disease", "Enfermedad de Fabry"),
    "m09.steps": ("STEPS IN THE DETECTION", "PASOS EN LA DETECCIÓN"),
    "m09.ages": ("CLINICAL FEATURES ACCORDING TO AGE", "CARACTERÍSTICAS CLÍNICAS SEGÚN EDAD"),
    "m09.screening": ("CLINICAL SITUATIONS SUITABLE FOR SCREENING",
                      "SITUACIONES CLÍNICAS SUSCEPTIBLES DE CRIBADO"),
    "m09.calculator": ("RENAL CALCULATOR + SCREENING ALGORITHM IN CKD",
                       "CALCULADORA RENAL + ALGORITMO DE CRIBADO EN ERC"),

    # steps in the detection (M10)
    "m10.title": ("STEPS IN THE DETECTION", "PASOS EN LA DETECCIÓN"),
    "m10.subtitle": ("of patients with Fabry disease", "de pacientes con Enfermedad de Fabry"),
    "m10.step1": ("Diagnostic suspicion", "Sospecha diagnóstica"),
    "m10.step2": ("Demonstration of enzymatic defect", "Demostración del defecto enzimático"),
    "m10.step3": ("Genetic defect demonstration", "Demostración del defecto genético"),
    "m10.step4": ("Assessment of disease burden", "Evaluación de la carga de la enfermedad"),
    "m10.step5": ("Confirmation of signs and symptoms", "Confirmación de signos y síntomas"),
    "m10.step6": ("Family study", "Estudio familiar"),

    # clinical features by age (M11)
    "m11.title": ("CLINICAL FEATURES", "CARACTERÍSTICAS CLÍNICAS"),
    "m11.subtitle": ("according to age", "según edad"),
    "m11.band1": ("Childhood and adolescence\n!!≤16 years!!", "Infancia y adolescencia\n!!≤16 años!!"),
    "m11.band2": ("Early adulthood\n!!17–30 years!!", "Edad adulta temprana\n!!17-30 años!!"),
    "m11.band3": ("Later adulthood\n!!>30 years!!", "Edad adulta tardía\n!!>30 años!!"),

    # genetics (M14)
    "m14.title": ("GENETICS", "GENÉTICA"),
    "m14.patient": ("Patient", "Paciente"),
    "m14.parents": ("Parents", "Padres"),
    "m14.siblings": ("Spouse and\nBrothers", "Cónyuge y\nhermanos"),
    "m14.children": ("Children", "Hijos"),
    "m14.carrier": ("Carrier", "Portador"),
    "m14.possible": ("Possible Carrier", "Posible Portador"),

    # follow-up (M15)
    "m15.title": ("FOLLOW-UP", "SEGUIMIENTO"),
    "m15.subtitle": ("of patients with Fabry disease", "de pacientes con Enfermedad de Fabry"),
    "m15.box": ("Patients with Fabry disease need **regular check-ups**: every **6 to 12 months** "
                "when they are stable, and at an **individually adapted frequency** when they "
                "are unstable.",
                "Los pacientes con Enfermedad de Fabry necesitan **revisiones periódicas**: cada "
                "**6 a 12 meses** si están estables y con una **frecuencia adaptada a cada "
                "paciente** si están inestables."),
    "m15.source": ("Touch the box to see the source", "Pulse el recuadro para ver la fuente"),
    "m15.renal": ("RENAL", "RENAL"),
    "m15.cardiac": ("CARDIAC", "CARDÍACO"),
    "m15.others": ("OTHERS", "OTROS"),
    "m15.biomarkers": ("BIO MARKERS", "BIOMARCADORES"),
    # too long for one line of its octagon at a readable size: hyphenated
    "m15.immunogenicity": ("IMMUNO-\nGENICITY", "INMUNO-\nGENICIDAD"),
}

LANGUAGES = ("en", "es")


def translator(lang):
    """The caption lookup for one language: tr("m04.genetics") -> "GENETICS"."""
    index = LANGUAGES.index(lang)

    def tr(key):
        return CAPTIONS[key][index]

    return tr
