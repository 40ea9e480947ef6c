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
    "m01.scr": ("Serum\nCreatinine", "Creatinina\nsérica"),
    "m01.scys": ("Serum\nCystatin C", "Cistatina C\nsérica"),
    "m01.scys.unit": ("mg/L", "mg/L"),
    "m01.alb": ("Albumin", "Albúmina"),
    "m01.albu": ("Albuminuria", "Albuminuria"),
    "m01.albu.unit": ("µg/mL = mg/L", "µg/mL = mg/L"),
    "m01.ucr": ("Urine\nCreatinine", "Creatinina\nen orina"),
    "m01.ca": ("Calcium", "Calcio"),
    "m01.whole": ("Whole", "Enteros"),
    "m01.decimals": ("Decimals", "Decimales"),
    "m01.afro": ("Afro-American", "Afroamericano"),
    "m01.sex": ("Sex", "Sexo"),
    "m01.defaults": ("Default", "Por defecto"),
    "m01.calculate": ("CALCULATE", "CALCULAR"),

    # references and formulas (M05, and its second page M05b)
    "m05.title": ("Renal function equations", "Ecuaciones de función renal"),
    "m05.legend": ("**Scr** serum creatinine (mg/dL) · **Scys** serum cystatin C (mg/L) · **Alb** serum "
                   "albumin (g/dL) · **W** weight (kg) · **H** height (m) · **Age** in years · [F] female · "
                   "[M] male · [AA] Afro-American · eGFR in mL/min/1.73 m²",
                   "**Scr** creatinina sérica (mg/dL) · **Scys** cistatina C sérica (mg/L) · **Alb** "
                   "albúmina sérica (g/dL) · **W** peso (kg) · **H** talla (m) · **Age** edad (años) · "
                   "[F] mujer · [M] varón · [AA] afroamericano · FGe en mL/min/1.73 m²"),
    "m05.f1": ("Body-mass index (BMI), kg/m²", "Índice de masa corporal (BMI), kg/m²"),
    "m05.f2": ("Body surface (BS), Du Bois and Du Bois, m²", "Superficie corporal (BS), Du Bois y Du Bois, m²"),
    "m05.f3": ("Cockcroft-Gault (CG), mL/min", "Cockcroft-Gault (CG), mL/min"),
    "m05.f4": ("Cockcroft-Gault corrected for body surface",
               "Cockcroft-Gault corregido por superficie"),
    "m05.f4.formula": ("CG × 1.73 / BS  (mL/min/1.73 m²)", "CG × 1.73 / BS  (mL/min/1.73 m²)"),
    "m05.f5": ("MDRD-4, MDRD study equation", "MDRD-4, ecuación del estudio MDRD"),
    "m05.f6": ("MDRD-4 IDMS, IDMS-traceable MDRD study equation",
               "MDRD-4 IDMS, MDRD con creatinina trazable a IDMS"),
    "m05.f7": ("MDRD-6, six-variable MDRD study equation", "MDRD-6, ecuación MDRD de seis variables"),
    "m05.f7.formula": ("170 × Scr^{−0.999} × Age^{−0.176} × BUN^{−0.170} × Alb^{0.318} × 0.762 [F] × "
                       "1.18 [AA]; BUN = urea × 0.467",
                       "170 × Scr^{−0.999} × Age^{−0.176} × BUN^{−0.170} × Alb^{0.318} × 0.762 [F] × "
                       "1.18 [AA]; BUN = urea × 0.467"),
    "m05.f8": ("CKD-EPI 2009, creatinine", "CKD-EPI 2009, creatinina"),
    "m05.f9": ("CKD-EPI 2012, creatinine and cystatin C", "CKD-EPI 2012, creatinina y cistatina C"),
    "m05.f10": ("CKD-EPI 2012, cystatin C", "CKD-EPI 2012, cistatina C"),
    "m05.f11": ("Urine albumin/creatinine ratio (ACR), mg/g", "Cociente albúmina/creatinina en orina (ACR), mg/g"),
    "m05.f11.formula": ("ACR = albuminuria (mg/L) × 100 / urine creatinine (mg/dL)",
                        "ACR = albuminuria (mg/L) × 100 / creatinina en orina (mg/dL)"),
    "m05.f11.source": ("CKD stage: KDIGO 2012 guideline. Kidney Int Suppl 2013;3:1-150.",
                       "Estadio de ERC: guía KDIGO 2012. Kidney Int Suppl 2013;3:1-150."),
    "m05.f12": ("Calcium corrected by albumin, mg/dL", "Calcio corregido por albúmina, mg/dL"),
    "m05.page.next": ("Next page  ▸", "Página siguiente  ▸"),
    "m05.page.previous": ("◂  Previous page", "◂  Página anterior"),
    "m05.page.first": ("◂  First page", "◂  Primera página"),
    "m05b.legend": ("**Scr** serum creatinine (mg/dL) · **Scys** serum cystatin C (mg/L) · **H** height "
                    "(m) · **Age** in years · [F] female · [M] male · eGFR in mL/min/1.73 m²",
                    "**Scr** creatinina sérica (mg/dL) · **Scys** cistatina C sérica (mg/L) · **H** "
                    "talla (m) · **Age** edad (años) · [F] mujer · [M] varón · FGe en mL/min/1.73 m²"),
    "m05b.f13": ("CKD-EPI 2021, creatinine (race-free)", "CKD-EPI 2021, creatinina (sin raza)"),
    "m05b.f14": ("CKD-EPI 2021, creatinine and cystatin C (race-free)",
                 "CKD-EPI 2021, creatinina y cistatina C (sin raza)"),
    "m05b.f15": ("CKiD U25, creatinine (ages 1 to 25)", "CKiD U25, creatinina (de 1 a 25 años)"),
    "m05b.f15.formula": ("K × H / Scr; K [M] = 39.0 × 1.008^{Age−12} under 12, 39.0 × 1.045^{Age−12} from 12 to "
                         "under 18, 50.8 from 18; K [F] = 36.1 × 1.008^{Age−12} under 12, 36.1 × 1.023^{Age−12} "
                         "from 12 to under 18, 41.4 from 18",
                         "K × H / Scr; K [M] = 39.0 × 1.008^{Age−12} antes de 12, 39.0 × 1.045^{Age−12} de 12 "
                         "a menos de 18, 50.8 desde 18; K [F] = 36.1 × 1.008^{Age−12} antes de 12, 36.1 × "
                         "1.023^{Age−12} de 12 a menos de 18, 41.4 desde 18"),
    "m05b.f16": ("CKiD U25, cystatin C (ages 1 to 25)", "CKiD U25, cistatina C (de 1 a 25 años)"),
    "m05b.f16.formula": ("K / Scys; K [M] = 87.2 × 1.011^{Age−15} under 15, 87.2 × 0.960^{Age−15} from 15 to "
                         "under 18, 77.1 from 18; K [F] = 79.9 × 1.004^{Age−12} under 12, 79.9 × 0.974^{Age−12} "
                         "from 12 to under 18, 68.3 from 18",
                         "K / Scys; K [M] = 87.2 × 1.011^{Age−15} antes de 15, 87.2 × 0.960^{Age−15} de 15 a "
                         "menos de 18, 77.1 desde 18; K [F] = 79.9 × 1.004^{Age−12} antes de 12, 79.9 × "
                         "0.974^{Age−12} de 12 a menos de 18, 68.3 desde 18"),
    "m05b.staging": ("**Staging (KDIGO 2012).** With CKD-EPI chosen on the results screen, patients under 18 "
                     "are staged with CKiD U25 creatinine and adults with CKD-EPI 2009 or the race-free "
                     "CKD-EPI 2021, on which the Afro-American option has no effect; with EKFC chosen, every "
                     "patient from 2 years is staged with EKFC creatinine. KDIGO does not grade the GFR "
                     "before 2 years. The chosen equation gives the central eGFR, the stage and the eGFR alert.",
                     "**Estadificación (KDIGO 2012).** Con CKD-EPI elegida en la pantalla de resultados, los "
                     "menores de 18 años se estadifican con CKiD U25 creatinina y los adultos con CKD-EPI 2009 "
                     "o con CKD-EPI 2021 sin raza, en la que la opción afroamericano no influye; con EKFC "
                     "elegida, todo paciente desde los 2 años se estadifica con EKFC creatinina. KDIGO no "
                     "gradúa el FG antes de los 2 años. La ecuación elegida da el FGe central, el estadio y "
                     "la alerta de FGe."),
    "m05c.legend": ("**Scr** serum creatinine (µmol/L = mg/dL × 88.4) · **Scys** serum cystatin C (mg/L) · "
                    "**Age** in years · **ACR** urine albumin/creatinine (mg/g) · [F] female · [M] male · "
                    "eGFR in mL/min/1.73 m²",
                    "**Scr** creatinina sérica (µmol/L = mg/dL × 88,4) · **Scys** cistatina C sérica (mg/L) · "
                    "**Age** edad (años) · **ACR** albúmina/creatinina en orina (mg/g) · [F] mujer · [M] varón · "
                    "FGe en mL/min/1.73 m²"),
    "m05c.f17": ("EKFC, creatinine (from 2 years)", "EKFC, creatinina (desde 2 años)"),
    "m05c.f17.formula": ("107.3 × (Scr/Q)^{α} × 0.990^{Age−40} above 40; α = −0.322 when Scr/Q < 1, else "
                         "−1.132; Q = 80 [M], 62 [F] above 25; up to 25, ln Q = 3.200 + 0.259 Age − 0.543 ln Age "
                         "− 0.00763 Age² + 0.0000790 Age³ [M], 3.080 + 0.177 Age − 0.223 ln Age − 0.00596 Age² "
                         "+ 0.0000686 Age³ [F]",
                         "107.3 × (Scr/Q)^{α} × 0.990^{Age−40} por encima de 40; α = −0.322 si Scr/Q < 1, si no "
                         "−1.132; Q = 80 [M], 62 [F] por encima de 25; hasta 25, ln Q = 3.200 + 0.259 Age − "
                         "0.543 ln Age − 0.00763 Age² + 0.0000790 Age³ [M], 3.080 + 0.177 Age − 0.223 ln Age − "
                         "0.00596 Age² + 0.0000686 Age³ [F]"),
    "m05c.f18": ("EKFC, cystatin C (from 2 years)", "EKFC, cistatina C (desde 2 años)"),
    "m05c.f18.formula": ("107.3 × (Scys/Q)^{α} × 0.990^{Age−40} above 40, α as in 17; Q = 0.83 under 50, "
                         "0.83 + 0.005 × (Age − 50) from 50",
                         "107.3 × (Scys/Q)^{α} × 0.990^{Age−40} por encima de 40, α como en 17; Q = 0.83 antes "
                         "de 50, 0.83 + 0.005 × (Age − 50) desde 50"),
    "m05c.f19": ("EKFC, creatinine and cystatin C", "EKFC, creatinina y cistatina C"),
    "m05c.f19.formula": ("(EKFC creatinine + EKFC cystatin C) / 2",
                         "(EKFC creatinina + EKFC cistatina C) / 2"),
    "m05c.f20": ("Kidney failure risk, KFRE 4 variables (adults, eGFR < 60)",
                 "Riesgo de fallo renal, KFRE 4 variables (adultos, FGe < 60)"),
    "m05c.f20.formula": ("1 − S0^{exp(L)}; L = −0.2201 × (Age/10 − 7.036) + 0.2467 × ([M] − 0.5642) − 0.5567 × "
                         "(eGFR/5 − 7.222) + 0.4510 × (ln ACR − 5.137); [M] = 1 for men, 0 for women; S0 = "
                         "0.9832 at 2 years, 0.9365 at 5 years (North America: 0.9750, 0.9240)",
                         "1 − S0^{exp(L)}; L = −0.2201 × (Age/10 − 7.036) + 0.2467 × ([M] − 0.5642) − 0.5567 × "
                         "(eGFR/5 − 7.222) + 0.4510 × (ln ACR − 5.137); [M] = 1 en varones, 0 en mujeres; S0 = "
                         "0.9832 a 2 años, 0.9365 a 5 años (Norteamérica: 0.9750, 0.9240)"),

    # renal results (M02)
    "m02.kicker": ("RENAL FUNCTION", "FUNCIÓN RENAL"),
    "m02.title": ("RESULTS", "RESULTADOS"),
    "m02.screening": ("SCREENING ALGORITHM", "ALGORITMO DE CRIBADO"),
    "m02.stage": ("CKD STAGE", "ESTADIO ERC"),
    "m02.kdigo": ("KDIGO 2012", "KDIGO 2012"),
    "m02.S01": ("B.M.I", "I.M.C"),
    "m02.S03": ("Body Surface (BS)", "Superficie Corporal (SC)"),
    "m02.S04": ("MDRD-4", "MDRD-4"),
    "m02.S07": ("MDRD-4 IDMS", "MDRD-4 IDMS"),
    "m02.S05": ("Cockcroft Gault", "Cockcroft Gault"),
    "m02.S02": ("Cockcroft-Gault BS Corrected", "Cockcroft-Gault Corregido SC"),
    "m02.S06": ("MDRD-6", "MDRD-6"),
    "m02.S12": ("Corrected Ca by Albumin", "Ca corregido por Albúmina"),
    # the equation that stages the patient is named by the program over the eGFR
    "m02.S08": ("eGFR", "FGe"),
    "m02.switch": ("Equation  ⇄", "Ecuación  ⇄"),
    "m02.details": ("Details", "Detalles"),
    "m02.S09": ("Album./Creat. Urine", "Albúm./Creat. Orina"),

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
    "m14.siblings": ("Partner and\nsiblings", "Pareja y\nhermanos"),
    "m14.children": ("Children", "Hijos"),
    "m14.found": ("Variant", "Variante"),
    "m14.none": ("No variant", "Sin variante"),
    "m14.risk": ("Untested, at risk", "En riesgo"),
    "m14.source": ("Test parent", "Estudiar"),
    "m14.suspected": ("Suspected", "Sospecha"),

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
    "m15.renal_followup": ("Renal follow-up", "Seguimiento renal"),
    "m16.title": ("RENAL FOLLOW-UP", "SEGUIMIENTO RENAL"),
    "m16.subtitle": ("eGFR over time", "FGe en el tiempo"),
    "m16.patient": ("Patient", "Paciente"),
    "m16.open": ("Open", "Abrir"),
    "m16.save": ("Save", "Guardar"),
    "m16.delete": ("Delete\nvisit", "Borrar\nvisita"),
    "m16.copy": ("Copy\nchart", "Copiar\ngráfico"),
    "m16.picture": ("Chart to\nPNG/SVG", "Gráfico a\nPNG/SVG"),
}

LANGUAGES = ("en", "es")


def translator(lang):
    """The caption lookup for one language: tr("m04.genetics") -> "GENETICS"."""
    index = LANGUAGES.index(lang)

    def tr(key):
        return CAPTIONS[key][index]

    return tr
