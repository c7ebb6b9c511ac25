/** The WhatsApp renderer, a module of its own that is loaded the first time it is needed. */
export const loadWhatsAppRenderer = () => import('./whatsappRenderer');
